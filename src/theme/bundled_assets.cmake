# Text faces and icons, bundled into the kit as resources when the build is
# configured. Inter comes from the system's fonts-inter package; Plus Jakarta
# Sans, Outfit and the Material icons from npm packages fetched with
# `npm pack` into the build tree (never installed, never committed). A file
# that cannot be had stops the configure with what to do about it: a client
# built without its faces and icons would look broken.

set(_asset_dir ${CMAKE_CURRENT_BINARY_DIR}/bundled_assets)
set(_npm_dir ${_asset_dir}/npm)
file(MAKE_DIRECTORY ${_npm_dir})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/icons.txt)
find_program(KORVEL_NPM npm)

# Fetches a pinned package tarball once and checks it; sets out_var to the
# extracted package folder. Stops the configure when it cannot be had.
# FILES names the only files to extract (paths inside the package folder).
function(korvel_npm_package package sha256 out_var)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "FILES")
  string(REGEX REPLACE "^@" "" tarball "${package}")
  string(REPLACE "/" "-" tarball "${tarball}")
  string(REPLACE "@" "-" tarball "${tarball}")
  set(tarball "${_npm_dir}/${tarball}.tgz")
  if(NOT EXISTS ${tarball})
    if(NOT KORVEL_NPM)
      message(FATAL_ERROR "npm is needed to fetch ${package}, which the client bundles. "
        "Install it (scripts/install-deps does), or place the package's tarball at ${tarball}.")
    endif()
    message(STATUS "Fetching ${package}")
    execute_process(
      COMMAND ${KORVEL_NPM} pack ${package} --ignore-scripts --silent --fetch-retries=1 --fetch-timeout=30000
      WORKING_DIRECTORY ${_npm_dir}
      RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error TIMEOUT 120)
    if(NOT result EQUAL 0 OR NOT EXISTS ${tarball})
      file(REMOVE ${tarball})
      message(FATAL_ERROR "Could not fetch ${package} from the npm registry (${result}): ${error}\n"
        "The client bundles its faces and icons from it. Configure again once the registry "
        "answers, or place the package's tarball at ${tarball}.")
    endif()
  endif()
  file(SHA256 ${tarball} actual)
  if(NOT actual STREQUAL sha256)
    file(REMOVE ${tarball})
    message(FATAL_ERROR "${tarball} does not have the expected checksum (${actual}, "
      "expected ${sha256}); it was removed. Configure again to fetch it anew.")
  endif()
  get_filename_component(name ${tarball} NAME_WE)
  set(folder ${_npm_dir}/${name})
  file(REMOVE_RECURSE ${folder})
  if(arg_FILES)
    list(TRANSFORM arg_FILES PREPEND "package/")
    file(ARCHIVE_EXTRACT INPUT ${tarball} DESTINATION ${folder} PATTERNS ${arg_FILES})
  else()
    file(ARCHIVE_EXTRACT INPUT ${tarball} DESTINATION ${folder})
  endif()
  set(${out_var} ${folder}/package PARENT_SCOPE)
endfunction()

set(_files)

# Copies one file to its place in the resources.
function(korvel_bundle source destination)
  if(EXISTS ${source})
    configure_file(${source} ${_asset_dir}/${destination} COPYONLY)
    set(_files ${_files} ${_asset_dir}/${destination} PARENT_SCOPE)
  else()
    message(FATAL_ERROR "${source} is missing; the client bundles it. "
      "Install what scripts/install-deps lists, then configure again.")
  endif()
endfunction()

set(_inter_dir /usr/share/fonts/opentype/inter)
foreach(face Regular Italic Medium SemiBold Bold BoldItalic ExtraBold Black)
  korvel_bundle(${_inter_dir}/Inter-${face}.otf fonts/Inter-${face}.otf)
endforeach()
korvel_bundle(/usr/share/doc/fonts-inter/copyright licenses/Inter.txt)

set(_jakarta_faces 400Regular 500Medium 600SemiBold 700Bold 800ExtraBold)
set(_jakarta_files ${_jakarta_faces})
list(TRANSFORM _jakarta_files REPLACE "^(.+)$" "\\1/PlusJakartaSans_\\1.ttf")
korvel_npm_package("@expo-google-fonts/plus-jakarta-sans@0.4.2"
  42c73a374d52bc6448dd6a630c37a9d86bb357f1605db8c18229354174441744 _jakarta
  FILES ${_jakarta_files} LICENSE_FONT)
foreach(face ${_jakarta_faces})
  korvel_bundle(${_jakarta}/${face}/PlusJakartaSans_${face}.ttf fonts/PlusJakartaSans_${face}.ttf)
endforeach()
korvel_bundle(${_jakarta}/LICENSE_FONT licenses/PlusJakartaSans.txt)

set(_outfit_faces 400Regular 500Medium 600SemiBold 700Bold 800ExtraBold 900Black)
set(_outfit_files ${_outfit_faces})
list(TRANSFORM _outfit_files REPLACE "^(.+)$" "\\1/Outfit_\\1.ttf")
korvel_npm_package("@expo-google-fonts/outfit@0.4.3"
  98579f90ee3f10db86acd26dbd29e18dec66695452cca5056d95425fc837a803 _outfit
  FILES ${_outfit_files} LICENSE_FONT)
foreach(face ${_outfit_faces})
  korvel_bundle(${_outfit}/${face}/Outfit_${face}.ttf fonts/Outfit_${face}.ttf)
endforeach()
korvel_bundle(${_outfit}/LICENSE_FONT licenses/Outfit.txt)

# Only the icons the client names are unpacked from the package's ten thousand.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/icons.txt _icon_lines)
set(_icon_names)
set(_icon_sources)
foreach(line ${_icon_lines})
  string(STRIP "${line}" icon)
  if(icon STREQUAL "" OR icon MATCHES "^#")
    continue()
  endif()
  if(icon MATCHES "^(.+)_outlined$")
    set(source outlined/${CMAKE_MATCH_1})
  elseif(icon MATCHES "^(.+)_rounded$")
    set(source round/${CMAKE_MATCH_1})
  elseif(icon MATCHES "^(.+)_sharp$")
    set(source sharp/${CMAKE_MATCH_1})
  else()
    set(source filled/${icon})
  endif()
  list(APPEND _icon_names ${icon})
  list(APPEND _icon_sources ${source}.svg)
endforeach()

korvel_npm_package("@material-design-icons/svg@0.14.15"
  ad2e66e39dce7fd92a290b5dd8e8268cd0a471baa588f41b184782d6546202ed _icons
  FILES ${_icon_sources} LICENSE)
foreach(icon source IN ZIP_LISTS _icon_names _icon_sources)
  korvel_bundle(${_icons}/${source} icons/${icon}.svg)
endforeach()
korvel_bundle(${_icons}/LICENSE licenses/MaterialDesignIcons.txt)

# The window's icon, from the picture the desktop entry's icon is made of.
korvel_bundle(${PROJECT_SOURCE_DIR}/data/desktop/${KORVEL_APP_ID}.svg app/icon.svg)

# Uncompressed, so the faces are registered straight from the binary's pages.
# Each library that packs the kit carries them.
qt_add_resources(korvel_kit korvel_bundled_assets PREFIX / BASE ${_asset_dir} OPTIONS --no-compress
  FILES ${_files})
if(TARGET korvel_kit_shared)
  qt_add_resources(korvel_kit_shared korvel_bundled_assets_shared PREFIX / BASE ${_asset_dir} OPTIONS --no-compress
    FILES ${_files})
endif()
