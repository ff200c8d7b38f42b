/*
 * Builds the 按键 page: the measure choice and the heat map on the left, the weakest-keys list and
 * the practice button on the right. show() is the one refresh: it passes the stored figures and
 * the chosen measure to the map, refills the list with up to kWeakestShown weakest keys, and
 * enables the button only when that list has keys. It runs at construction, on each setFigures and
 * on each change of the measure.
 */
#include "KeysPage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kelvo::historyui {

namespace {

constexpr int kListWidth = 230;

} // namespace

KeysPage::KeysPage(QWidget* parent, const QString& imeName) : QWidget(parent) {
    setObjectName(QStringLiteral("pageKeys"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* left = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("当前输入法（%1）各键的表现：").arg(imeName), this));
    top->addStretch();
    auto* measureLabel = new QLabel(QStringLiteral("着色(&M):"), this);
    measureChoice_ = new QComboBox(this);
    measureChoice_->setObjectName(QStringLiteral("cmbKeyMeasure"));
    // measure() reads the index, so this order must stay: 0 for error rate, 1 for mean time.
    measureChoice_->addItems({QStringLiteral("错误率"), QStringLiteral("平均用时")});
    // The buddy lets the &M shortcut move the focus to the choice.
    measureLabel->setBuddy(measureChoice_);
    top->addWidget(measureLabel);
    top->addWidget(measureChoice_);
    left->addLayout(top);
    map_ = new KeyHeatMap(this);
    left->addWidget(map_, 1);
    auto* key = new QLabel(QStringLiteral("绿色最好，越红越需要练习；灰色的键按得太少，还不评判。"
                                          "鼠标停在键上（或在图上用方向键）可看它的数字。"),
                           this);
    key->setWordWrap(true);
    left->addWidget(key);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* listLabel = new QLabel(QStringLiteral("最弱的键(&K)："), this);
    weakest_ = new QListWidget(this);
    weakest_->setObjectName(QStringLiteral("lstWeakKeys"));
    weakest_->setAccessibleName(QStringLiteral("最弱的键"));
    weakest_->setFixedWidth(kListWidth);
    weakest_->setWordWrap(true);
    listLabel->setBuddy(weakest_);
    practise_ = new QPushButton(QStringLiteral("弱键练习(&W)"), this);
    practise_->setObjectName(QStringLiteral("cmdPractiseWeakKeys"));
    practise_->setToolTip(QStringLiteral("多练编码里有这些键的字"));
    right->addWidget(listLabel);
    right->addWidget(weakest_, 1);
    right->addWidget(practise_);
    layout->addLayout(right);

    // Any change of the measure redraws the map and recomputes the list.
    connect(measureChoice_, &QComboBox::currentIndexChanged, this, [this] { show(); });
    connect(practise_, &QPushButton::clicked, this, &KeysPage::weakKeyPracticeRequested);
    show();
}

results::KeyMeasure KeysPage::measure() const {
    return measureChoice_->currentIndex() == 1 ? results::KeyMeasure::MeanTime
                                               : results::KeyMeasure::ErrorRate;
}

void KeysPage::setFigures(std::vector<results::KeyFigure> figures) {
    figures_ = std::move(figures);
    show();
}

void KeysPage::show() {
    // The map rebuilds its labels here, so every refresh also resets its keyboard walk.
    map_->setFigures(figures_, measure());
    weakest_->clear();
    const std::vector<results::KeyFigure> weakest =
        results::weakestKeys(figures_, measure(), kWeakestShown);
    for (const results::KeyFigure& f : weakest)
        weakest_->addItem(KeyHeatMap::describe(f));
    // Picks the message for an empty list: no figures at all, figures but none judged, or judged
    // keys with none weak.
    const bool anyJudged =
        std::any_of(figures_.begin(), figures_.end(),
                    [this](const results::KeyFigure& f) { return results::judged(f, measure()); });
    if (weakest.empty())
        weakest_->addItem(figures_.empty() ? QStringLiteral("还没有按键记录")
                          : anyJudged ? QStringLiteral("没有弱键：每个键都达到了目标")
                                      : QStringLiteral("每个键都还按得太少"));
    // Practice is offered only when there are weak keys to practise.
    practise_->setEnabled(!weakest.empty());
}

} // namespace kelvo::historyui
