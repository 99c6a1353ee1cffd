# The layers the build holds: an engine library (a folder without ui/) builds no
# window code. Each engine target is marked with valtemora_motor(); the marks are
# checked once every target exists (valtemora_revisa_capas):
#  - an engine's sources search cmake/sin_widgets before Qt's own headers, so any Qt
#    Widgets or Print Support header, however its include is written, stops the
#    compile with an error naming the rule;
#  - an engine links no window library and no Qt Widgets or Print Support, directly
#    or through another library: the configure step fails naming the path;
#  - the guard itself is tried at configure: a file including <QtWidgets/QWidget>
#    must not compile under it.

set(VALTEMORA_SIN_WIDGETS ${CMAKE_CURRENT_LIST_DIR}/sin_widgets)

function(valtemora_motor destino)
  target_include_directories(${destino} BEFORE PRIVATE ${VALTEMORA_SIN_WIDGETS})
  set_property(GLOBAL APPEND PROPERTY VALTEMORA_MOTORES ${destino})
endfunction()

# The libraries a target links, directly or through others (targets only; generator
# expressions are left out), each with the path that reaches it.
function(_valtemora_enlaces destino camino visto_var salida_var)
  set(visto ${${visto_var}})
  set(salida ${${salida_var}})
  get_target_property(tipo ${destino} TYPE)
  set(libs)
  if(NOT tipo STREQUAL "INTERFACE_LIBRARY")
    get_target_property(directas ${destino} LINK_LIBRARIES)
    if(directas)
      list(APPEND libs ${directas})
    endif()
  endif()
  get_target_property(interfaz ${destino} INTERFACE_LINK_LIBRARIES)
  if(interfaz)
    list(APPEND libs ${interfaz})
  endif()
  foreach(lib IN LISTS libs)
    if(lib MATCHES "^\\$<" OR lib MATCHES "^-")
      continue()
    endif()
    if(lib IN_LIST visto)
      continue()
    endif()
    list(APPEND visto ${lib})
    list(APPEND salida "${lib}|${camino} -> ${lib}")
    if(TARGET ${lib})
      _valtemora_enlaces(${lib} "${camino} -> ${lib}" visto salida)
    endif()
  endforeach()
  set(${visto_var} ${visto} PARENT_SCOPE)
  set(${salida_var} ${salida} PARENT_SCOPE)
endfunction()

function(valtemora_revisa_capas)
  get_property(motores GLOBAL PROPERTY VALTEMORA_MOTORES)
  foreach(m IN LISTS motores)
    set(visto)
    set(salida)
    _valtemora_enlaces(${m} ${m} visto salida)
    foreach(par IN LISTS salida)
      string(REPLACE "|" ";" partes "${par}")
      list(GET partes 0 lib)
      list(GET partes 1 camino)
      if(lib MATCHES "^Qt6::(Widgets|PrintSupport)$" OR lib MATCHES "_ui$" OR lib STREQUAL "core_servicios")
        message(FATAL_ERROR "La biblioteca de motor ${m} enlaza código de ventanas: ${camino}")
      endif()
    endforeach()
  endforeach()

  # The guard must hold: with it, a Qt Widgets header does not compile.
  set(prueba ${CMAKE_BINARY_DIR}/capas/incluye_widgets.cpp)
  file(WRITE ${prueba} "#include <QtWidgets/QWidget>\nint main() { return 0; }\n")
  try_compile(compila ${CMAKE_BINARY_DIR}/capas/prueba
    SOURCES ${prueba}
    CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${VALTEMORA_SIN_WIDGETS}"
    LINK_LIBRARIES Qt6::Core
    CXX_STANDARD 20)
  if(compila)
    message(FATAL_ERROR "La guarda de capas no impide incluir <QtWidgets/QWidget> en un motor")
  endif()
endfunction()
