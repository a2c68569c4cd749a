# Gathers the third-party data the engine embeds (SMuFL names, score fonts, text fonts)
# into a resource tree in the build folder and makes one .qrc of it.

set(CANZO_RES_DIR "${CMAKE_BINARY_DIR}/resources")
set(CANZO_QRC "${CANZO_RES_DIR}/canzo_resources.qrc")
set(_qrc_entries "")

function(_canzo_resource src alias)
  if(NOT EXISTS "${src}")
    message(FATAL_ERROR "Missing resource ${src} (needed as :/${alias}). "
                        "Run scripts/deps.sh, or point CANTOVIA_SHARED_DIR / CANTOVIA_NPM_DIR at it.")
  endif()
  configure_file("${src}" "${CANZO_RES_DIR}/${alias}" COPYONLY)
  set(_qrc_entries "${_qrc_entries}    <file>${alias}</file>\n" PARENT_SCOPE)
endfunction()

_canzo_resource("${CANTOVIA_SHARED_DIR}/smufl/glyphnames.json" fonts/smufl/glyphnames.json)

set(_vf "${CANTOVIA_NPM_DIR}/@vexflow-fonts")
_canzo_resource("${_vf}/bravura/bravura.otf"       fonts/bravura/Bravura.otf)
_canzo_resource("${_vf}/bravura/metadata.json"     fonts/bravura/bravura_metadata.json)
_canzo_resource("${_vf}/petaluma/petaluma.otf"     fonts/petaluma/Petaluma.otf)
_canzo_resource("${_vf}/petaluma/metadata.json"    fonts/petaluma/petaluma_metadata.json)
_canzo_resource("${_vf}/gonville/gonville.otf"     fonts/gonville/Gonville.otf)

set(_free "${CANTOVIA_SYSTEM_FONTS}/truetype/freefont")
foreach(f FreeSans FreeSerif FreeSerifBold FreeSerifItalic FreeSerifBoldItalic)
  _canzo_resource("${_free}/${f}.ttf" fonts/${f}.ttf)
endforeach()

set(_gyre "/usr/share/texmf/fonts/opentype/public/tex-gyre")
foreach(f regular bold italic bolditalic)
  _canzo_resource("${_gyre}/texgyreschola-${f}.otf" fonts/texgyre/texgyreschola-${f}.otf)
endforeach()

# The MusicXML schema and the two it imports, for validating imported files.
foreach(f musicxml.xsd xml.xsd xlink.xsd)
  _canzo_resource("${CANTOVIA_SHARED_DIR}/musicxml/${f}" schema/${f})
endforeach()

# Our figured-bass font description.
_canzo_resource("${CMAKE_SOURCE_DIR}/libcanzo/data/fonts/fonts_figuredbass.xml" fonts/fonts_figuredbass.xml)

# Style defaults of older file versions, written by us.
foreach(v 1 2 3)
  _canzo_resource("${CMAKE_SOURCE_DIR}/libcanzo/data/styles/legacy-style-defaults-v${v}.cvs"
                  styles/legacy-style-defaults-v${v}.cvs)
endforeach()

file(WRITE "${CANZO_QRC}.in" "<!DOCTYPE RCC><RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n${_qrc_entries}  </qresource>\n</RCC>\n")
configure_file("${CANZO_QRC}.in" "${CANZO_QRC}" COPYONLY)
