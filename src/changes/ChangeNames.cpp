/*
 * Maps the subject and kind enums to Japanese words and back through two small tables, searched
 * from the front by a pair of templates.
 */
#include "changes/ChangeNames.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<ChangeSubject, const char16_t*>, 2> subjects = {{
    {ChangeSubject::Town, u"町域"},
    {ChangeSubject::Office, u"事業所"},
}};

// These words are stored in the database as well as shown; after a change to one, rows written
// with the old word would no longer be recognised and changesOf would skip them.
constexpr std::array<std::pair<ChangeKind, const char16_t*>, 4> kinds = {{
    {ChangeKind::Added, u"追加"},
    {ChangeKind::Removed, u"削除"},
    {ChangeKind::Renamed, u"名称変更"},
    {ChangeKind::Moved, u"移動"},
}};

template <typename Value, size_t N>
QString nameOf(const std::array<std::pair<Value, const char16_t*>, N>& names, Value value) {
    for (const auto& [v, name] : names)
        if (v == value)
            return QString::fromUtf16(name);
    // A value missing from the table gives a null string.
    return {};
}

template <typename Value, size_t N>
std::optional<Value> valueNamed(const std::array<std::pair<Value, const char16_t*>, N>& names,
                                const QString& text) {
    // The match is exact, with no trimming or folding of widths.
    for (const auto& [v, name] : names)
        if (text == QStringView(name))
            return v;
    return std::nullopt;
}

} // namespace

namespace ChangeNames {

QString subject(ChangeSubject subject) {
    return nameOf(subjects, subject);
}

QString kind(ChangeKind kind) {
    return nameOf(kinds, kind);
}

std::optional<ChangeSubject> subjectNamed(const QString& name) {
    return valueNamed(subjects, name);
}

std::optional<ChangeKind> kindNamed(const QString& name) {
    return valueNamed(kinds, name);
}

} // namespace ChangeNames
