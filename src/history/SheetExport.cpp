#include "SheetExport.h"

#include "core/files/AtomicWrite.h"
#include "platform/UserPrompts.h"
#include "platform/WriteErrors.h"

#include <QDir>

namespace kelvo::historyui {

void exportSheet(QWidget* parent, platform::UserPrompts& prompts, const QString& title,
                 const QString& name, const history::Sheet& sheet) {
    // A workbook opens right in every spreadsheet when double-clicked; a CSV file only
    // where the spreadsheet reads its byte-order mark.
    const std::optional<QString> path =
        prompts.saveFile(parent, title, QDir::home().filePath(name + QStringLiteral(".xlsx")),
                         QStringLiteral("Excel 工作簿 (*.xlsx);;CSV 文件 (*.csv);;所有文件 (*)"));
    if (!path || path->isEmpty()) return;
    const bool csv = path->endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    const files::WriteResult written = files::writeFileAtomically(
        path->toStdString(), csv ? history::csvOf(sheet) : history::xlsxOf(sheet));
    if (!written.ok)
        prompts.message(
            parent,
            QStringLiteral("无法保存到 %1：%2。")
                .arg(QDir::toNativeSeparators(*path), platform::describeWriteError(written.error)),
            true);
}

} // namespace kelvo::historyui
