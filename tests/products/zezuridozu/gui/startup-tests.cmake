# The desktop program started as a user starts it: the ends of start-up that
# need no display, and `zorbel-spam ask` without a program.
zs_add_test_suite(zs_startup_tests
  LIBRARIES zs_single_instance zs_window_messages zs_status_area
  SOURCES
    products/zezuridozu/gui/StartupTest.cpp
    support/MainLoop.cpp
    support/PrivateRuntimeFolder.cpp
    support/XdgSandbox.cpp)
add_dependencies(zs_startup_tests zorbel-spam-filter zorbel-spam)
target_compile_definitions(zs_startup_tests PRIVATE
  ZS_PROGRAM="$<TARGET_FILE:zorbel-spam-filter>"
  ZS_TOOL="$<TARGET_FILE:zorbel-spam>"
  ZS_SYSTEM_FOLDER="$<TARGET_FILE_DIR:zorbel-spam-filter>/system")

# The program end to end on a display: welcome, training through the dialog,
# the saves, the close box, a second start, SIGTERM during training.
add_test(NAME zorbel_spam_filter_end_to_end
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/zorbel-spam-filter-test.sh
          $<TARGET_FILE_DIR:zorbel-spam-filter>)
set_tests_properties(zorbel_spam_filter_end_to_end PROPERTIES LABELS gui RESOURCE_LOCK display)
