#pragma once

#include <QString>
#include <array>

// The files of Japan Post that the program reads, told apart by their content.
enum class PostalFileKind {
    // KEN_ALL.CSV: code page 932, 15 items, readings in half-width kana, a long
    // town split over several records.
    KenAll,
    // utf_ken_all.csv: UTF-8, the same 15 items with readings in full-width
    // kana, one record a town.
    UtfKenAll,
    // JIGYOSYO.CSV: code page 932, 13 items, the postal codes of large offices.
    Jigyosyo,
};

// Every kind, in the order a file is tried against them.
constexpr std::array<PostalFileKind, 3> postalFileKinds = {
    PostalFileKind::KenAll, PostalFileKind::UtfKenAll, PostalFileKind::Jigyosyo};

// The name of the file of each kind, as Japan Post publishes it.
QString fileNameOf(PostalFileKind kind);

// The names of every kind's file, as a message lists them:
// "KEN_ALL.CSV、utf_ken_all.csv、JIGYOSYO.CSV".
QString listedPostalFileNames();
