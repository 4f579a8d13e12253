// The Qt front end's tests run inside one QApplication (offscreen platform, set by CTest).
#include <gtest/gtest.h>

#include <QApplication>

#include "frontends/qt/services/web_engine_env.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    orlune::qt::PrepareWebEngineProcess();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
