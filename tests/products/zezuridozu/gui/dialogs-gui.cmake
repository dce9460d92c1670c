# The training and message dialogs on a display (label "gui"); the screenshot
# tests run once more at GDK_SCALE=2.
add_executable(zs_dialog_gui_tests
  products/zezuridozu/gui/DialogPresentersTest.cpp
  products/zezuridozu/gui/MessageDialogTest.cpp
  products/zezuridozu/gui/TrainingDialogTest.cpp
  support/Corpora.cpp)
target_link_libraries(zs_dialog_gui_tests PRIVATE
  zs_gui_test_driver zs_zezuridozu_dialogs zs_zezuridozu_resources)
target_compile_definitions(zs_dialog_gui_tests PRIVATE
  ZS_CORPORA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/corpora")
set(ZS_DIALOG_GUI_ENVIRONMENT "WEBKIT_DISABLE_COMPOSITING_MODE=1;NO_AT_BRIDGE=1")
# Leaks of WebKit's own libraries are held back by scripts/run-gui-tests.sh.
if(ZS_SANITIZE)
  list(APPEND ZS_DIALOG_GUI_ENVIRONMENT
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=${CMAKE_CURRENT_SOURCE_DIR}/products/zezuridozu/gui/webkit-ubsan.supp")
endif()
# One CTest entry per run of the whole suite: the dialogs share one display
# session, and the environment reaches the tests as the list it is.
add_test(NAME zs_dialog_gui_tests COMMAND zs_dialog_gui_tests)
set_tests_properties(zs_dialog_gui_tests PROPERTIES LABELS gui RESOURCE_LOCK display
  ENVIRONMENT "${ZS_DIALOG_GUI_ENVIRONMENT}")
add_test(NAME zs_dialog_gui_tests.ScaleTwo
  COMMAND zs_dialog_gui_tests --gtest_filter=*.Shows*:*.Hostile*)
set_tests_properties(zs_dialog_gui_tests.ScaleTwo PROPERTIES LABELS gui RESOURCE_LOCK display
  ENVIRONMENT "${ZS_DIALOG_GUI_ENVIRONMENT};GDK_SCALE=2")

# zorbel-spam review end to end: without a display, and answering the dialog.
add_test(NAME zorbel_spam_review_without_display
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/zorbel-spam-review-test.sh headless $<TARGET_FILE:zorbel-spam>)
set_tests_properties(zorbel_spam_review_without_display PROPERTIES LABELS headless)
add_test(NAME zorbel_spam_review
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/zorbel-spam-review-test.sh gui $<TARGET_FILE:zorbel-spam>)
set_tests_properties(zorbel_spam_review PROPERTIES LABELS gui RESOURCE_LOCK display
  ENVIRONMENT "${ZS_DIALOG_GUI_ENVIRONMENT}")

# The presenters where no display was ever opened (label "headless").
zs_add_test_suite(zs_dialog_presenter_tests
  LIBRARIES zs_zezuridozu_dialogs zs_zezuridozu_resources
  SOURCES products/zezuridozu/gui/DialogPresentersWithoutDisplayTest.cpp)
