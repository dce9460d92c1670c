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

# The program with a tray watcher of the test's own on the private session
# bus: -minimized until the icon's Activate, the icon back after the watcher
# restarts.
add_executable(zs_program_tray_tests
  fakes/FakeStatusWatcher.cpp
  products/zezuridozu/gui/ProgramTrayTest.cpp
  support/BusClient.cpp
  support/MainLoop.cpp
  support/PrivateRuntimeFolder.cpp
  support/XdgSandbox.cpp)
target_link_libraries(zs_program_tray_tests PRIVATE zs_test_support zs_status_area GTest::gtest_main)
add_dependencies(zs_program_tray_tests zorbel-spam-filter)
target_compile_definitions(zs_program_tray_tests PRIVATE
  ZS_PROGRAM="$<TARGET_FILE:zorbel-spam-filter>"
  ZS_SYSTEM_FOLDER="$<TARGET_FILE_DIR:zorbel-spam-filter>/system")
add_test(NAME zs_program_tray_tests COMMAND zs_program_tray_tests)
set_tests_properties(zs_program_tray_tests PROPERTIES LABELS gui RESOURCE_LOCK display
  ENVIRONMENT "WEBKIT_DISABLE_COMPOSITING_MODE=1;NO_AT_BRIDGE=1")
