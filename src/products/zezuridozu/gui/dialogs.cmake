# The training and message dialogs on the HTML dialog host, with the desktop's
# training presenter and message dialog presenter: the one part of the
# product's folder that loads GTK and WebKit, kept out of the engine and the
# command-line tool.
add_library(zs_zezuridozu_dialogs STATIC
  products/zezuridozu/gui/DialogOpening.cpp
  products/zezuridozu/gui/MessageDialog.cpp
  products/zezuridozu/gui/MessageDialogPresenterImpl.cpp
  products/zezuridozu/gui/TrainingDialog.cpp
  products/zezuridozu/gui/TrainingPresenterImpl.cpp)
target_link_libraries(zs_zezuridozu_dialogs PUBLIC
  zs_gui_host zs_windows_graphics zs_dialog_contents zs_intake)
