/*
 * Writes the report of a finished test, and when the usual folder fails, asks for another place
 * and writes the report there. writeTestReport returns the path actually written, or an empty
 * string. reportPlaceNote takes that path and produces a note only when the path lies outside the
 * usual folder.
 */
#include "TestReport.h"

#include "core/files/AtomicWrite.h"
#include "core/results/ReportFile.h"
#include "platform/QtText.h"
#include "platform/UserPrompts.h"
#include "platform/WriteErrors.h"

#include <QDir>
#include <QFileInfo>

namespace kelvo::results {

QString reportPlaceNote(const QString& written, const QString& usualFolder) {
    if (written.isEmpty()) return {};
    // The written file's folder is compared with the usual folder as QDir objects, not as text.
    const QString folder = QFileInfo(written).absolutePath();
    if (QDir(folder) == QDir(usualFolder)) return {};
    return QStringLiteral(
               "程序文件夹不能写入，测试成绩保存在 %1 。\n\n“测试成绩”中也列出这里的成绩。")
        .arg(QDir::toNativeSeparators(folder));
}

QString writeTestReport(QWidget* owner, platform::UserPrompts& prompts, const QString& folder,
                        const TestRecord& test, const rtf::Document& typed,
                        const rtf::Style& typedStyle, const Stamp& now) {
    // The RTF text is built once, and both the first write and the fallback write use it.
    const std::string rtf = rtf::write(reportDocument(test, now, typed, typedStyle));
    const std::u16string name = reportFileName(test.TestUser, now);
    const WrittenReport written =
        writeReport(std::filesystem::path(folder.toStdString()), name, rtf);
    if (written.result.ok) return QString::fromStdString(written.path.string());

    prompts.message(owner,
                    QStringLiteral("测试成绩无法保存到 %1：%2。\n\n请另选一个位置保存这份成绩。")
                        .arg(QDir::toNativeSeparators(folder),
                             platform::describeWriteError(written.result.error)),
                    true);
    // The name offered is the report's own file name inside the home folder.
    const QString proposed = QDir::home().filePath(platform::toQString(name));
    std::optional<QString> elsewhere =
        prompts.saveFile(owner, QStringLiteral("保存测试成绩"), proposed,
                         QStringLiteral("测试成绩 (*.Rep);;所有文件 (*)"));
    // The session ended while the place was asked: the report goes where the dialog
    // proposed, as Enter would have put it, rather than nowhere.
    if (!elsewhere && prompts.ending()) elsewhere = proposed;
    // A plain cancel leaves the report unsaved, tells the learner so and returns an empty string.
    if (!elsewhere) {
        prompts.message(owner, QStringLiteral("这份测试成绩没有保存。"), true);
        return {};
    }
    // The chosen path is written atomically with the bytes that reportFileBytes makes from the
    // same RTF.
    const files::WriteResult again = files::writeFileAtomically(
        std::filesystem::path(elsewhere->toStdString()), reportFileBytes(rtf));
    if (again.ok) return *elsewhere;
    prompts.message(
        owner,
        QStringLiteral("测试成绩未能保存：%1。").arg(platform::describeWriteError(again.error)),
        true);
    return {};
}

} // namespace kelvo::results
