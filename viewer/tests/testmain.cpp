// Test entry point of the viewer: one QApplication on Qt's offscreen platform
// unless the caller chose a platform, with the locale the program sets up.
#include <QApplication>
#include <QFont>
#include <cstdlib>
#include <gmock/gmock.h>

#include "platform/plataforma.h"

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ct::PreparaFormasBrasileiras();
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
