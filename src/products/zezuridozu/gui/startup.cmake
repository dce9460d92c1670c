# The desktop program: start-up and lifetime (GuiApp) over the main window,
# and the executable zorbel-spam-filter in bin/, whose system/ the build
# fills with the defaults and the interceptor library.
add_library(zs_zezuridozu_app STATIC
  products/zezuridozu/gui/GuiApp.cpp
  products/zezuridozu/gui/SessionEnd.cpp)
target_link_libraries(zs_zezuridozu_app PUBLIC
  zs_zezuridozu_mainwindow zs_single_instance zs_windows_window_gtk)

add_executable(zorbel-spam-filter products/zezuridozu/gui/main.cpp)
target_link_libraries(zorbel-spam-filter PRIVATE zs_zezuridozu_app zs_zezuridozu_resources)
add_dependencies(zorbel-spam-filter zs_system_defaults zs_filter_library)
