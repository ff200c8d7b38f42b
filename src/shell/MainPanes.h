#pragma once
// The panes and boxes of the main window's client area. Heights are kept in twips,
// as the layout reckons them; a pane of height 0 takes no room.

#include <QObject>
#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace kelvo::platform {
class RichTextBox;
}
namespace kelvo::exercise {
class StatisticsFrame;
}

namespace kelvo::shell {

struct MainPanes {
    explicit MainPanes(QWidget* client);

    QWidget* client;
    QLabel* ImgMain;                   // the window image, behind everything
    QWidget* PicHelpKey;               // keyboard pane, top
    QLabel* PicKey;                    //   its keyboard picture
    platform::RichTextBox* TextDisp;   // model line
    platform::RichTextBox* TextInput;  // input line
    QWidget* PicIME;                   // input-method status bar
    QPushButton* CmdIME;               //   the code being typed
    QLabel* LblDisIME;                 //   the candidate line
    QWidget* PicBigDisp;               // big-character row
    std::array<QLabel*, 2> LblDisp;    // the current item; [0] is the shadow
    QLabel* Label4;                    //   "中英文切换:F4"
    QWidget* PicState;                 // progress pane, bottom
    exercise::StatisticsFrame* Frame2; // statistics frame with the four bars
    QFrame* Frame3;                    //   counter frame
    QLabel* LblStatus;                 //     time and counts

    // Pane heights in twips.
    int helpKeyHeight = 0;
    int imeHeight = 0;
    int bigDispHeight = 0;
    int stateHeight = 1635;
    // Designed sizes in twips of what the panes hold.
    int picKeyWidth = 0;
    int picKeyHeight = 0;
    int frame2Width = 6100;
};

} // namespace kelvo::shell
