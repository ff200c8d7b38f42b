#include "HistoryCharts.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace kelvo::historyui {
namespace {

QString loadError;
QStringList extraFolders;

// Beside the program (a program folder), where the package installs it, and the folders
// a test or benchmark named.
QStringList candidates() {
    const QDir program(QCoreApplication::applicationDirPath());
    QStringList paths = {
        program.filePath(QStringLiteral(KELVO_CHARTS_MODULE)),
        program.filePath(QStringLiteral(KELVO_CHARTS_FROM_BINARY "/" KELVO_CHARTS_MODULE))};
    for (const QString& folder : extraFolders)
        paths << QDir(folder).filePath(QStringLiteral(KELVO_CHARTS_MODULE));
    return paths;
}

} // namespace

ChartsModule* ChartsModule::load() {
    static ChartsModule* loaded = []() -> ChartsModule* {
        for (const QString& path : candidates()) {
            if (!QFileInfo::exists(path)) continue;
            QLibrary library(path);
            auto make = reinterpret_cast<MakeChartFunction>(library.resolve("kelvoMakeChart"));
            auto show = reinterpret_cast<ShowChartFunction>(library.resolve("kelvoShowChart"));
            auto count = reinterpret_cast<SeriesCountFunction>(library.resolve("kelvoSeriesCount"));
            auto colors =
                reinterpret_cast<ChartColorsFunction>(library.resolve("kelvoChartColors"));
            if (make && show && count && colors) {
                auto* module = new ChartsModule; // lives as long as the program
                module->make_ = make;
                module->show_ = show;
                module->count_ = count;
                module->colors_ = colors;
                return module;
            }
            loadError = library.errorString();
        }
        if (loadError.isEmpty()) loadError = QStringLiteral("找不到图表模块 " KELVO_CHARTS_MODULE);
        return nullptr;
    }();
    return loaded;
}

void ChartsModule::searchAlsoIn(const QString& folder) {
    extraFolders << folder;
}

QString ChartsModule::error() {
    return loadError;
}

} // namespace kelvo::historyui

namespace kelvo::historyui {

std::vector<ChartLine> chartLines(const std::vector<history::Series>& series,
                                  results::Figure figure, const QString& idealName) {
    const auto pointsOf = [](const history::Series& s, results::Figure f) {
        std::vector<std::pair<std::int64_t, double>> points;
        for (const history::DayPoint& p : s.days)
            if (const std::optional<double> value = history::figureOf(p, f))
                points.emplace_back(p.day, *value); // a day without the figure has no point
        return points;
    };
    std::vector<ChartLine> lines;
    for (const history::Series& s : series) {
        const QString ime = QString::fromStdU16String(s.ime);
        // A method none of whose days has the figure is no line (and no name in the legend).
        if (std::vector<std::pair<std::int64_t, double>> points = pointsOf(s, figure);
            !points.empty())
            lines.push_back({ime, std::move(points), false});
        if (figure != results::Figure::CodeLength) continue;
        // A method without one (指法练习) draws none.
        std::vector<std::pair<std::int64_t, double>> ideal =
            pointsOf(s, results::Figure::IdealCodeLength);
        if (!ideal.empty()) lines.push_back({ime + idealName, std::move(ideal), true});
    }
    return lines;
}

} // namespace kelvo::historyui
