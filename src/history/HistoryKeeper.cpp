/*
 * Turns history store problems into sentences for the learner, and opens the store lazily through
 * HistoryKeeper. store() creates the HistoryStore on its first call, and record() writes through
 * it. Both then call tellOnce, which shows at most one warning per keeper, worded by whether
 * closing() has been called. close() reaches the store only if it was ever opened.
 */
#include "HistoryKeeper.h"

#include "platform/UserPrompts.h"
#include "platform/WriteErrors.h"

#include <QDir>

namespace kelvo::historyui {

QString describeStoreProblem(const history::HistoryStore& store) {
    using history::StoreProblem;
    const QString detail = QString::fromStdString(store.detail());
    switch (store.problem()) {
    case StoreProblem::Locked: return QStringLiteral("文件正被其它程序占用");
    case StoreProblem::ReadOnly: return QStringLiteral("文件或它所在的文件夹不允许写入");
    case StoreProblem::Damaged: return QStringLiteral("文件已损坏");
    case StoreProblem::Newer: return QStringLiteral("文件是较新版本的 Kelvo 写的");
    case StoreProblem::Full: return QStringLiteral("磁盘已满");
    case StoreProblem::ForeignObjects:
        return QStringLiteral("文件中有不是 Kelvo 建立的对象（%1），为安全起见不使用它")
            .arg(detail);
    case StoreProblem::MissingTables:
        return QStringLiteral("文件中缺少 Kelvo 的表（%1）").arg(detail);
    case StoreProblem::MissingColumns:
        return QStringLiteral("文件中 Kelvo 的表缺少列（%1）").arg(detail);
    case StoreProblem::CannotMigrate:
        return QStringLiteral("文件无法升级到这一版 Kelvo 的格式（%1），文件保持原样，"
                              "其中的记录这次不显示")
            .arg(detail);
    // The deadline's count is divided by 1000 to give the seconds shown; this is integer division,
    // so 2500 would read 2.
    case StoreProblem::TooSlow:
        return QStringLiteral("文件中的操作超过 %1 秒仍未完成")
            .arg(history::kStatementDeadline.count() / 1000);
    // Only a nonzero system error gets its description. Otherwise this case, like None, falls to
    // the general sentence after the switch.
    case StoreProblem::CannotOpen:
        if (store.systemError() != 0)
            return QStringLiteral("无法打开或建立这个文件：%1")
                .arg(platform::describeWriteError(store.systemError()));
        break;
    case StoreProblem::None: break;
    }
    return QStringLiteral("无法打开或建立这个文件");
}

QString describeReadProblem(history::StoreProblem problem) {
    using history::StoreProblem;
    // Only three problems have their own wording; every other value, None included, reads as a
    // general read error.
    switch (problem) {
    case StoreProblem::TooSlow:
        return QStringLiteral("读取超过 %1 秒仍未完成")
            .arg(history::kStatementDeadline.count() / 1000);
    case StoreProblem::Locked: return QStringLiteral("文件正被其它程序占用");
    case StoreProblem::Damaged: return QStringLiteral("文件已损坏");
    default: return QStringLiteral("读取文件时出错");
    }
}

HistoryKeeper::HistoryKeeper(QString file, platform::UserPrompts& prompts, QWidget* owner)
    : file_(std::move(file)), prompts_(prompts), owner_(owner) {}

HistoryKeeper::~HistoryKeeper() = default;

history::HistoryStore& HistoryKeeper::store() {
    if (!store_) {
        store_ = std::make_unique<history::HistoryStore>(file_.toStdString());
        // Telling right after opening reports a file that fails to open on first use, not only at
        // the first record.
        tellOnce();
    }
    return *store_;
}

void HistoryKeeper::close() {
    if (store_) store_->close();
}

void HistoryKeeper::record(const history::ExerciseRecord& record) {
    // An add may bring a problem the open did not; tellOnce runs after each add but speaks only
    // once.
    store().add(record);
    tellOnce();
}

void HistoryKeeper::tellOnce() {
    // store_ must exist here, and both callers create it first. told_ stops repeated warnings, and
    // closing_ picks the second sentence.
    if (told_ || store_->problem() == history::StoreProblem::None) return;
    told_ = true;
    const QString problem =
        QStringLiteral("学习记录无法保存到 %1：%2。\n\n")
            .arg(QDir::toNativeSeparators(file_), describeStoreProblem(*store_));
    prompts_.message(owner_,
                     problem + (closing_ ? QStringLiteral("这次练习的记录没有保存。")
                                         : QStringLiteral("练习照常进行；本次运行的记录只保存在"
                                                          "内存中，退出 Kelvo 后不再保留。")),
                     true);
}

} // namespace kelvo::historyui
