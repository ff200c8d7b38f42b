/*
 * Table model over a fixed vector of stored exercises. The constructor works out every figure once
 * into a flat row-major array and records each exercise's local day. shown_ holds indexes into
 * exercises_ for the visible rows in display order; setFilter rebuilds it and order() sorts it.
 * sort keeps persistent indexes, and so selections, with their exercises. data and headerData map
 * the fixed columns to record fields and the rest to the figure catalogue.
 */
#include "ExerciseTable.h"

#include "core/history/HistoryTables.h"
#include "core/history/Progress.h"
#include "platform/QtText.h"

#include <algorithm>

namespace kelvo::historyui {

using platform::toQString;

ExerciseTable::ExerciseTable(std::vector<history::StoredExercise> exercises, QObject* parent)
    : QAbstractTableModel(parent), exercises_(std::move(exercises)),
      figureCount_(results::figureCatalogue().size()) {
    // Figure j of exercise i sits at i * figureCount_ + j; with 5 figures, exercise 2's figure 3
    // is at 13.
    figures_.reserve(exercises_.size() * figureCount_);
    days_.reserve(exercises_.size());
    shown_.reserve(exercises_.size());
    for (const history::StoredExercise& e : exercises_) {
        const results::FigureInputs inputs = history::inputsOf(e.record);
        for (const results::FigureDef& def : results::figureCatalogue())
            figures_.push_back(results::figureValue(def.id, inputs));
        days_.push_back(history::localDay(e.record.startedAt));
        // Every exercise starts shown, in store order: pushing shown_.size() before each push
        // gives 0, 1, 2 and so on.
        shown_.push_back(shown_.size());
    }
}

int ExerciseTable::widthOf(int column) {
    // Fixed-column widths; Topic's 0 marks the column that takes the room left. Figure columns
    // take theirs from the catalogue. The column is not range-checked.
    constexpr int kWidths[kFirstFigure] = {140, 110, 72, 0, 64, 52, 52};
    if (column < kFirstFigure) return kWidths[column];
    return results::figureCatalogue()[static_cast<std::size_t>(column - kFirstFigure)].columnWidth;
}

std::optional<double> ExerciseTable::figure(std::size_t exercise, std::size_t figure) const {
    return figures_[exercise * figureCount_ + figure];
}

void ExerciseTable::setFilter(const history::ChartFilter& filter) {
    beginResetModel();
    filter_ = filter;
    shown_.clear();
    for (std::size_t i = 0; i < exercises_.size(); ++i) {
        const history::ExerciseRecord& r = exercises_[i].record;
        // kAnyKind lets every kind through, and a sinceDay of 0 turns off the day limit; days are
        // the ones worked out in the constructor.
        if (filter.kind != history::kAnyKind && r.kind != filter.kind) continue;
        if (filter.sinceDay != 0 && days_[i] < filter.sinceDay) continue;
        shown_.push_back(i);
    }
    // The last sort is reapplied, all inside the reset, so views reload the rows from scratch.
    order();
    endResetModel();
}

void ExerciseTable::sort(int column, Qt::SortOrder order) {
    // An out-of-range column is ignored, with no layout signals sent.
    if (column < 0 || column >= columns()) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Each persistent index's exercise is noted before reordering, because its row number is about
    // to change.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> exerciseOf;
    for (const QModelIndex& index : before)
        exerciseOf.push_back(shown_[static_cast<std::size_t>(index.row())]);
    sortColumn_ = column;
    sortOrder_ = order;
    this->order();
    // Selected rows stay with their exercises.
    std::vector<int> rowOf(exercises_.size(), -1);
    for (std::size_t row = 0; row < shown_.size(); ++row)
        rowOf[shown_[row]] = static_cast<int>(row);
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i)
        after.push_back(index(rowOf[exerciseOf[static_cast<std::size_t>(i)]], before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool ExerciseTable::lessThan(std::size_t a, std::size_t b, int column) const {
    const history::ExerciseRecord& x = exercises_[a].record;
    const history::ExerciseRecord& y = exercises_[b].record;
    switch (column) {
    case When: return x.startedAt < y.startedAt;
    case Ime: return x.ime < y.ime;
    // Kinds sort by their displayed names, not their values.
    case Kind: return history::kindName(x.kind, x.test) < history::kindName(y.kind, y.test);
    case Topic: return x.topic < y.topic;
    case Seconds: return x.seconds < y.seconds;
    case Correct: return x.correct < y.correct;
    case Wrong: return x.wrong < y.wrong;
    default: break;
    }
    // Unknown figures sort below every known one.
    const auto f = static_cast<std::size_t>(column - kFirstFigure);
    return figure(a, f).value_or(-1.0) < figure(b, f).value_or(-1.0);
}

void ExerciseTable::order() {
    // Stable, and from the store's order (newest first): equal rows keep the newest on top.
    std::sort(shown_.begin(), shown_.end());
    const int column = sortColumn_;
    // Descending swaps the arguments instead of reversing the result. Equal rows then still keep
    // the newest on top, where reversing would put the oldest there.
    if (sortOrder_ == Qt::AscendingOrder)
        std::stable_sort(
            shown_.begin(), shown_.end(),
            [this, column](std::size_t a, std::size_t b) { return lessThan(a, b, column); });
    else
        std::stable_sort(
            shown_.begin(), shown_.end(),
            [this, column](std::size_t a, std::size_t b) { return lessThan(b, a, column); });
}

const history::StoredExercise& ExerciseTable::shownAt(int row) const {
    return exercises_[shown_[static_cast<std::size_t>(row)]];
}

std::vector<history::StoredExercise> ExerciseTable::shown() const {
    std::vector<history::StoredExercise> out;
    out.reserve(shown_.size());
    for (const std::size_t i : shown_)
        out.push_back(exercises_[i]);
    return out;
}

int ExerciseTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int ExerciseTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns();
}

// Only display text and alignment are served; rows past the count get an empty QVariant.
QVariant ExerciseTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::TextAlignmentRole))
        return {};
    const std::size_t exercise = shown_[static_cast<std::size_t>(index.row())];
    const history::ExerciseRecord& r = exercises_[exercise].record;
    // Every column from Seconds on (counts and figures) is right-aligned, which relies on the
    // enum's order.
    const bool number = index.column() >= Seconds;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(number ? Qt::AlignRight | Qt::AlignVCenter
                                          : Qt::AlignLeft | Qt::AlignVCenter);
    switch (index.column()) {
    case When: return toQString(history::localDateTime(r.startedAt));
    case Ime: return toQString(r.ime);
    case Kind: return toQString(history::kindName(r.kind, r.test));
    case Topic: return toQString(r.topic);
    case Seconds: return r.seconds;
    case Correct: return r.correct;
    case Wrong: return r.wrong;
    default: break;
    }
    const auto f = static_cast<std::size_t>(index.column() - kFirstFigure);
    // Columns past the catalogue return nothing.
    if (f >= figureCount_) return {};
    const std::optional<double> value = figure(exercise, f);
    // An unknown figure shows as an empty cell.
    if (!value) return QString();
    return toQString(results::figureText(results::figureCatalogue()[f], value));
}

QVariant ExerciseTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columns())
        return {};
    // Headers for the fixed columns; the figure columns use the catalogue's captions.
    static const char* const kHeaders[kFirstFigure] = {"时间",     "输入法", "类型", "主题或文章",
                                                       "时长(秒)", "正确",   "错误"};
    if (section < kFirstFigure) return QString::fromUtf8(kHeaders[section]);
    return toQString(
        results::figureCatalogue()[static_cast<std::size_t>(section - kFirstFigure)].caption);
}

} // namespace kelvo::historyui
