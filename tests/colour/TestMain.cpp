#include <gtest/gtest.h>

#include <QApplication>

#include "colour/FormFont.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tintwave::InstallFormFontSubstitutes();  // as the program does at start
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
