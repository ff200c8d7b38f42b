#pragma once
// 学习记录's 按键 page: the keyboard of the current method coloured by the learner's
// figures of each key (error rate or mean time, as chosen), the five weakest keys, and
// 弱键练习.

#include "KeyHeatMap.h"

#include <QWidget>

class QComboBox;
class QListWidget;
class QPushButton;

namespace kelvo::historyui {

class KeysPage : public QWidget {
    Q_OBJECT
public:
    static constexpr std::size_t kWeakestShown = 5;

    KeysPage(QWidget* parent, const QString& imeName);

    void setKeyboard(KeyboardImage image) { map_->setKeyboard(std::move(image)); }
    void setFigures(std::vector<results::KeyFigure> figures);
    const std::vector<results::KeyFigure>& figures() const { return figures_; }
    results::KeyMeasure measure() const;

    KeyHeatMap& heatMap() { return *map_; }
    QComboBox& measureChoice() { return *measureChoice_; }
    QListWidget& weakestList() { return *weakest_; }

signals:
    void weakKeyPracticeRequested();

private:
    void show();

    std::vector<results::KeyFigure> figures_;
    QComboBox* measureChoice_;
    KeyHeatMap* map_;
    QListWidget* weakest_;
    QPushButton* practise_;
};

} // namespace kelvo::historyui
