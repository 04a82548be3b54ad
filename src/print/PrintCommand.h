#pragma once

#include <QString>
#include <cstdio>

class PostalData;

// Printing an address book to a PDF file without a window, for scripts and
// for checking: the rows whose code the address confirms, or gives where the
// book has none, are printed; the others are listed and left out.
struct PrintRequest {
    QString book;
    // A layout's id: postcard, chou3, chou4, kaku2, you4, label12 ... label44.
    QString layout;
    QString pdf;
    // The sender's lines (code, address, name) parted by " / " or new lines.
    QString sender;
    // kanji or tcy.
    QString numbers = QStringLiteral("kanji");
    // The rows that need a look: skip (left out, as the window leaves them),
    // print, or list (named, and no file written while there are any).
    QString look = QStringLiteral("skip");
};

// A usage error of the request in the words of the language, or an empty text.
QString printRequestError(const PrintRequest& request, bool japanese);

// Writes the PDF file; returns the command's exit status: 0 when every row was
// printed as sure, 1 when some were left out or need a look (each named on
// `errors`), 2 when the book or the file cannot be read or written.
int runPrint(const PostalData& data, const PrintRequest& request, bool japanese, FILE* errors);
