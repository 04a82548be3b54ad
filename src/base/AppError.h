#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The one error type of the program: the engine, the file system and the input
// channel all report failures as a number and a description the user can read.
class AppError : public std::exception {
public:
    AppError(int number, QString description);

    int number() const { return number_; }
    const QString& description() const { return description_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    int number_;
    QString description_;
    QByteArray utf8_;
};

// The description of any error a handler may catch, for the user: an
// AppError's own, and a plain text for running out of memory and for errors
// of other kinds.
QString describeError(const std::exception_ptr& error);

// Error numbers, kept to the trappable error numbers of Visual Basic (below
// 1000) and of the Microsoft Jet engine through DAO (3000 on), so that a
// number means what it means in their documentation; 1001 on are the
// program's own.
namespace ErrorNumber {
inline constexpr int Overflow = 6;
inline constexpr int TypeMismatch = 13;
inline constexpr int InputPastEnd = 62;
inline constexpr int BadFileMode = 54;
inline constexpr int DeviceIOError = 57;
inline constexpr int BadInputItem = 1001;
inline constexpr int BadPostalCode = 1002;
inline constexpr int FileNotFound = 53;
inline constexpr int FileAlreadyExists = 58;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathNotFound = 76;
inline constexpr int PathFileAccessError = 75;
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int UpdateWithoutAddNew = 3020;
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int DatabaseFileNotFound = 3024;
inline constexpr int ReadOnly = 3027;
inline constexpr int DiskError = 3043;
inline constexpr int InvalidPath = 3044;
inline constexpr int NotADatabase = 3049;
inline constexpr int CannotOpenFile = 3051;
inline constexpr int UnknownName = 3061;
inline constexpr int SyntaxError = 3075;
inline constexpr int TableNotFound = 3078;
inline constexpr int FieldTooSmall = 3163;
inline constexpr int NumericOverflow = 3349;
inline constexpr int DatabaseExists = 3204;
inline constexpr int ItemNotFound = 3265;
inline constexpr int ObjectClosed = 3420;
inline constexpr int ConversionError = 3421;
inline constexpr int QueryTimeout = 3234;
} // namespace ErrorNumber
