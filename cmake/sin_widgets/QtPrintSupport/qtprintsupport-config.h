// Searched before Qt's own headers by every engine library: every Qt Print Support
// header includes this one, so an engine that includes any of them does not build.
#error "an engine library includes a Qt Print Support header: printing widgets live in core/printing/ui"
