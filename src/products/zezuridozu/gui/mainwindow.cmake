# The main window and its pages' behaviour on the HTML dialog host, with the
# tray's picture and the chooser that adds an e-mail program.
add_library(zs_zezuridozu_mainwindow STATIC
  products/zezuridozu/gui/GuiDialog.cpp
  products/zezuridozu/gui/HandleStatusIcon.cpp
  products/zezuridozu/gui/ProgramFileChooser.cpp
  products/zezuridozu/gui/ProgramFileChooserImpl.cpp
  products/zezuridozu/gui/StatisticsTexts.cpp)
target_link_libraries(zs_zezuridozu_mainwindow PUBLIC
  zs_zezuridozu_dialogs zs_status_area zs_interceptor zs_config zs_command_line)

# The manual opens from the program's folder ("Open the manual").
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/products/zezuridozu/gui/manual/manual.html
  ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/manual.html COPYONLY)

# zorbel-spam-filter itself is made in startup.cmake.
