#pragma once

#include "base/ProgramName.h"

#include <QString>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

// Question and information boxes as Japanese Windows shows them: "はい(&Y)"
// and "いいえ(&N)", or "OK"; no icon; the application title when none is given.
namespace MessageBox {

inline constexpr int Ok = 1;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
inline const QString applicationTitle = programName();

// A Yes/No question with Yes as the default; returns Yes or No.
int question(QWidget* parent, const QString& text, const QString& title = QString());
// The same with No as the default, for a step the user should think twice about.
int questionDefaultNo(QWidget* parent, const QString& text, const QString& title = QString());
void information(QWidget* parent, const QString& text, const QString& title = QString());

// The boxes as they would be shown: the buttons, their texts and the default.
std::unique_ptr<QMessageBox> makeQuestionBox(QWidget* parent, const QString& text,
                                             const QString& title = QString(),
                                             bool defaultNo = false);
std::unique_ptr<QMessageBox> makeInformationBox(QWidget* parent, const QString& text,
                                                const QString& title = QString());

// What a box would have shown, for tests.
struct Shown {
    bool question;
    QString text;
    QString title;
    bool defaultNo = false;
};
// With a hook set, boxes are not shown: the hook is told what each would have
// shown and returns the answer. An empty hook shows boxes again.
void setTestHook(std::function<int(const Shown&)> hook);

} // namespace MessageBox
