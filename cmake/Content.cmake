# What the game reads at run time stands beside the programs: content/, the rendered songs, and the fonts with their
# licence. An installed game has the same folders in share/halvorn.
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${PROJECT_BINARY_DIR}/content SYMBOLIC)

find_path(FONT_FOLDER Play-Regular.ttf PATHS /usr/share/fonts PATH_SUFFIXES truetype/play REQUIRED)
file(COPY ${FONT_FOLDER}/Play-Regular.ttf ${FONT_FOLDER}/Play-Bold.ttf DESTINATION ${PROJECT_BINARY_DIR}/fonts)
find_file(FONT_LICENCE copyright PATHS /usr/share/doc/fonts-play NO_DEFAULT_PATH REQUIRED)
configure_file(${FONT_LICENCE} fonts/LICENCE COPYONLY)

# Songs are rendered again when their text or the synthesiser changes, but not when the renderer is merely relinked.
add_executable(halvorn-songs tools/songs/main.cpp)
target_link_libraries(halvorn-songs PRIVATE halvorn_audio halvorn_assets halvorn_storage halvorn_math halvorn_base)
target_precompile_headers(halvorn-songs REUSE_FROM precompiled)
file(GLOB song_sources CONFIGURE_DEPENDS content/music/*.json src/engine/audio/synth/*)
add_custom_command(OUTPUT songs.stamp DEPENDS ${song_sources} COMMENT "Rendering songs"
    COMMAND halvorn-songs ${PROJECT_SOURCE_DIR}/content ${PROJECT_BINARY_DIR}/songs
    COMMAND ${CMAKE_COMMAND} -E touch songs.stamp)

# Everything that must be made before a program can run.
add_custom_target(content DEPENDS songs.stamp)

set(installed_data ${CMAKE_INSTALL_DATADIR}/halvorn)
if(TARGET halvorn)
    install(TARGETS halvorn)
endif()
install(DIRECTORY content ${PROJECT_BINARY_DIR}/fonts ${PROJECT_BINARY_DIR}/songs DESTINATION ${installed_data})

set_property(SOURCE src/engine/storage/Folders.cpp PROPERTY COMPILE_DEFINITIONS
    HALVORN_INSTALLED_DATA="../${installed_data}")
set_property(SOURCE src/core/shell/Version.cpp PROPERTY COMPILE_DEFINITIONS HALVORN_VERSION="${PROJECT_VERSION}")
