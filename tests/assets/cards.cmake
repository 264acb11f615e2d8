# Tests of the card asset generator (tools/cards): its tables, its recordings
# and its lettering. They read the tables in assets/ and the Debian fonts the
# build draws with. Included from tests/assets/CMakeLists.txt:
#   include(cards.cmake)
add_executable(cards_tests
  ${CMAKE_CURRENT_LIST_DIR}/cards_CardTableTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cards_FontTableTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cards_LetteringTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cards_PicturePathTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cards_RecordingPlanTest.cpp
)
target_link_libraries(cards_tests PRIVATE quillora_cards_drawing GTest::gtest_main quillora_warnings)
cmake_path(SET cards_assets_dir NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../../assets")
target_compile_definitions(cards_tests PRIVATE QUILLORA_ASSETS_DIR="${cards_assets_dir}")
quillora_discover_tests(cards_tests)
