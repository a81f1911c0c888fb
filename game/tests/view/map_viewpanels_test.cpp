#include "view/viewpanels.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace qv;

TEST(ViewPanels, TheViewButtonsReportTheirIndex)
{
    QWidget screen;
    viewmodebox box("", &screen);
    std::vector<int> clicked;
    box.onseer = [&](int i) { clicked.push_back(i); };
    for (int i : {3, 0, 5}) QTest::mouseClick(box.seer[i], Qt::LeftButton);
    EXPECT_EQ(clicked, (std::vector<int>{3, 0, 5}));
    EXPECT_EQ(box.seer[2]->text(), "S");
    EXPECT_EQ(box.seer[5]->geometry(), QRect(120, 56, 25, 25));
    EXPECT_EQ(box.currentview->text(), "Normal view");
}

TEST(ViewPanels, TheLegendWaitsOutOfSight)
{
    QWidget screen;
    legendframe legend(&screen);
    EXPECT_EQ(legend.geometry(), QRect(24, 1360, 433, 65));
    EXPECT_EQ(legend.Label14->text(), "Grey:Non residential buildings");
}

TEST(ViewPanels, TheOutlineFollowsTheBoardAndLeavesItsPictureAlone)
{
    QWidget screen;
    screen.resize(800, 600);
    QWidget board(&screen);
    board.setGeometry(-592, -228, 1984, 1056);
    outlineoverlay outline(&board);
    EXPECT_EQ(outline.geometry(), QRect(0, 0, 1984, 1056));
    EXPECT_TRUE(outline.testAttribute(Qt::WA_TransparentForMouseEvents));
    widgetpointerscreen port(&board, &outline);
    port.moveboard(-528, -196);
    EXPECT_EQ(board.pos(), QPoint(-528, -196));
    port.setlineends(0, 992, 512, 1022, 527);
    port.setlinevisible(0, true);
    port.setlinecolor(0, colours::red);
    EXPECT_TRUE(port.linevisible(0));
    EXPECT_EQ(port.linecolor(0), colours::red);
    EXPECT_EQ(port.linecolor(1), colours::green) << "green when created";
}

TEST(ViewPanels, HoverColoursReachTheLabels)
{
    QWidget screen, board;
    outlineoverlay outline(&board);
    widgetpointerscreen port(&board, &outline);
    QLabel status("STATUS", &screen);
    port.setlabel(7, &status);
    port.setlabelcolor(7, colours::yellow);
    EXPECT_EQ(port.labelcolor(7), colours::yellow);
    EXPECT_EQ(status.palette().color(QPalette::WindowText), QColor(255, 255, 0));
    port.setlabelcolor(8, colours::yellow); // no label under that number: nothing happens
    EXPECT_EQ(port.labelcolor(8), colours::black);
}
