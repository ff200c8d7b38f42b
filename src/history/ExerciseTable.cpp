#include "ExerciseTable.h"

#include "core/history/HistoryTables.h"
#include "core/history/Progress.h"
#include "platform/QtText.h"

namespace kelvo::historyui {

using platform::toQString;

ExerciseTable::ExerciseTable(std::vector<history::StoredExercise> exercises, QObject* parent)
    : QAbstractTableModel(parent), exercises_(std::move(exercises)) {
    figures_.reserve(exercises_.size());
    days_.reserve(exercises_.size());
    for (const history::StoredExercise& e : exercises_) {
        const results::FigureInputs inputs = history::inputsOf(e.record);
        std::vector<std::optional<double>> values;
        for (const results::FigureDef& def : results::figureCatalogue())
            values.push_back(results::figureValue(def.id, inputs));
        figures_.push_back(std::move(values));
        days_.push_back(history::localDay(e.record.startedAt));
    }
}

int ExerciseTable::widthOf(int column) {
    constexpr int kWidths[kFirstFigure] = {140, 110, 72, 0, 64, 52, 52};
    if (column < kFirstFigure) return kWidths[column];
    return results::figureCatalogue()[static_cast<std::size_t>(column - kFirstFigure)].columnWidth;
}

bool ExerciseTable::accepts(int row, const history::ChartFilter& filter) const {
    const auto r = static_cast<std::size_t>(row);
    if (filter.kind != history::kAnyKind && exercises_[r].record.kind != filter.kind) return false;
    return filter.sinceDay == 0 || days_[r] >= filter.sinceDay;
}

ExerciseFilter::ExerciseFilter(ExerciseTable& table, QObject* parent)
    : QSortFilterProxyModel(parent), table_(table) {
    setSourceModel(&table);
    setSortRole(ExerciseTable::kSortRole);
}

void ExerciseFilter::setFilter(const history::ChartFilter& filter) {
    filter_ = filter;
    invalidateRowsFilter();
}

bool ExerciseFilter::filterAcceptsRow(int row, const QModelIndex&) const {
    return table_.accepts(row, filter_);
}

std::vector<history::StoredExercise> ExerciseFilter::accepted() const {
    std::vector<history::StoredExercise> out;
    for (int row = 0; row < table_.rowCount(); ++row)
        if (table_.accepts(row, filter_))
            out.push_back(table_.exercises()[static_cast<std::size_t>(row)]);
    return out;
}

int ExerciseTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(exercises_.size());
}

int ExerciseTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns();
}

QVariant ExerciseTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() ||
        (role != Qt::DisplayRole && role != kSortRole && role != Qt::TextAlignmentRole))
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const history::ExerciseRecord& r = exercises_[row].record;
    const bool number = index.column() >= Seconds;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(number ? Qt::AlignRight | Qt::AlignVCenter
                                          : Qt::AlignLeft | Qt::AlignVCenter);
    const bool sort = role == kSortRole;
    switch (index.column()) {
    case When:
        return sort ? QVariant::fromValue(r.startedAt)
                    : toQString(history::localDateTime(r.startedAt));
    case Ime: return toQString(r.ime);
    case Kind: return toQString(history::kindName(r.kind, r.test));
    case Topic: return toQString(r.topic);
    case Seconds: return r.seconds;
    case Correct: return r.correct;
    case Wrong: return r.wrong;
    default: break;
    }
    const auto figure = static_cast<std::size_t>(index.column() - kFirstFigure);
    if (figure >= figures_[row].size()) return {};
    const std::optional<double> value = figures_[row][figure];
    // Unknown figures sort below every known one and show empty.
    if (sort) return value ? QVariant(*value) : QVariant(-1.0);
    if (!value) return QString();
    return toQString(results::figureText(results::figureCatalogue()[figure], value));
}

QVariant ExerciseTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columns())
        return {};
    static const char* const kHeaders[kFirstFigure] = {"时间",     "输入法", "类型", "主题或文章",
                                                       "时长(秒)", "正确",   "错误"};
    if (section < kFirstFigure) return QString::fromUtf8(kHeaders[section]);
    return toQString(
        results::figureCatalogue()[static_cast<std::size_t>(section - kFirstFigure)].caption);
}

} // namespace kelvo::historyui
