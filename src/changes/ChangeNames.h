#pragma once

#include "changes/DataChange.h"

#include <QString>
#include <optional>

// The words a change is shown and stored with.
namespace ChangeNames {

// 町域 or 事業所.
QString subject(ChangeSubject subject);
// 追加, 削除, 名称変更, 移動.
QString kind(ChangeKind kind);

std::optional<ChangeSubject> subjectNamed(const QString& name);
std::optional<ChangeKind> kindNamed(const QString& name);

} // namespace ChangeNames
