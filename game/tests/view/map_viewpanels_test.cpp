/*
 * Checks the view-mode Qt panels. viewmodebox lays out six buttons that pass their index to
 * onseer, and legendframe starts far down at a fixed place. boardpointerscreen moves a
 * boardpicture and keeps its outline lines as records. It also forwards hover colours to labels
 * registered by number.
 */
#include "view/viewpanels.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace qv;

TEST(ViewPanels, TheViewButtonsReportTheirIndex)
{
    QWidget screen;
    QFrame frame(&screen);
    viewmodebox box(&frame);
    std::vector<int> clicked;
    box.onseer = [&](int i) { clicked.push_back(i); };
    // Clicks out of order prove each button reports its own index, not a click count.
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

TEST(ViewPanels, ThePointerTickMovesTheBoardBoxAndItsOutline)
{
    QWidget screen;
    screen.resize(800, 600);
    boardpicture board(&screen);
    // The width given to placeboard is what boardwidth reports after moveboard.
    board.placeboard(-592, -228, 1984, 1056);
    board.hideoutline();
    boardpointerscreen port(&board);
    port.moveboard(-528, -196);
    EXPECT_EQ(board.pos(), QPoint(-528, -196));
    EXPECT_EQ(port.boardwidth(), 1984);
    port.setlineends(0, 992, 512, 1022, 527);
    port.setlinevisible(0, true);
    port.setlinecolor(0, colours::red);
    EXPECT_TRUE(board.Line1[0].visible);
    EXPECT_EQ(board.Line1[0].x2, 1022);
    EXPECT_EQ(port.linecolor(0), colours::red);
    EXPECT_EQ(board.Line1[0].colour, qRgb(255, 0, 0));
    EXPECT_EQ(port.linecolor(1), colours::green) << "green when created";
    EXPECT_EQ(board.canvas().pixel(1000, 516), rgbblack) << "the lines never go into the board picture";
}

TEST(ViewPanels, HoverColoursReachTheLabels)
{
    QWidget screen;
    boardpicture board(&screen);
    boardpointerscreen port(&board);
    ui::clicklabel status("STATUS", &screen);
    // Label 7 is registered; number 8 is never registered, so setting its colour has no effect.
    port.setlabel(7, &status);
    port.setlabelcolor(7, colours::yellow);
    EXPECT_EQ(port.labelcolor(7), colours::yellow);
    EXPECT_EQ(status.textcolour(), QColor(255, 255, 0));
    port.setlabelcolor(8, colours::yellow); // no label under that number: nothing happens
    EXPECT_EQ(port.labelcolor(8), colours::black);
}
