// Searched before Qt's own headers by every engine library: every Qt Widgets header
// includes this one, so an engine that includes any of them does not build.
#error "an engine library includes a Qt Widgets header: window code lives in the ui/ libraries"
