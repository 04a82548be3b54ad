#pragma once

#include "addressbook/BookColumns.h"

#include <QString>
#include <QStringList>
#include <vector>

// Whom a row of an address book is printed for.
struct Recipient {
    QString name;
    QString postalCode;
    QString address;
    QString building;
    QString company;
    QString department;
    // 連名: the others of the household, each a name of its own.
    QStringList jointNames;
    // The honorific after the name; 様 when the book gives none.
    QString honorific;
};

// Which columns of a book hold what is printed, as they are marked.
struct RecipientColumns {
    std::vector<qsizetype> name, postalCode, address, building, company, department, joint,
        honorific;

    static RecipientColumns of(const BookColumns& marks);
    // The marks that the header's words tell.
    static BookColumns guess(const QStringList& header);
    static RecipientColumns fromHeader(const QStringList& header) { return of(guess(header)); }
    // Whether the book has what every card needs: a name and an address.
    bool isEnough() const { return !name.empty() && !address.empty(); }
    Recipient recipient(const QStringList& items) const;
};

// A name parted into family and given name at its first blank, half or full
// width; a name without one is all family name.
struct NameParts {
    QString family;
    QString given;
    static NameParts of(const QString& name);
};
