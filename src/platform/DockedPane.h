#pragma once
// A pane docked to an edge of the main window. The subsystem that owns it sets its
// height in twips; the window layout reads the height, hears that it changed, and
// gives the pane its place. A pane of height 0 takes no room.

#include <QWidget>

namespace kelvo::platform {

class DockedPane : public QWidget {
    Q_OBJECT
public:
    explicit DockedPane(QWidget* parent = nullptr);

    int heightTwips() const { return heightTwips_; }
    // Sets the background a window colour paints on the pane.
    void setBackground(const QColor& color);

signals:
    void heightChanged();

protected:
    void setHeightTwips(int twips);

private:
    int heightTwips_ = 0;
};

// Gives a widget an opaque background of `color` in the palette role `role`.
void paintBackground(QWidget* widget, const QColor& color,
                     QPalette::ColorRole role = QPalette::Window);

} // namespace kelvo::platform
