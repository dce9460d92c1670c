#include <gtest/gtest.h>
#include <gtk/gtk.h>

// GUI tests open GTK before GoogleTest runs; without a display each test
// says so itself (listing the tests needs none).
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    gtk_init_check(&argc, &argv);
    return RUN_ALL_TESTS();
}
