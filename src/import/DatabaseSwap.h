#pragma once

// The replacement of the database file of the working directory by a
// compacted copy of itself, the file it was kept as the backup; and the
// recovery of a replacement that was stopped half-way. Every path is built
// anew from the working directory.
namespace DatabaseSwap {

// Compacts the closed Zanfirel.mdb into Zanfirel.New, deletes an old
// Zanfirel.Bak where it can, renames Zanfirel.mdb to Zanfirel.Bak and
// Zanfirel.New to Zanfirel.mdb. The first error ends it and is passed on:
// - when the compaction fails, no file has been deleted or renamed (a stale
//   Zanfirel.New already there makes it fail);
// - when the first rename fails, Zanfirel.mdb and Zanfirel.New are both there;
// - when the second rename fails, Zanfirel.Bak, which holds the same data, is
//   renamed back to Zanfirel.mdb, and Zanfirel.New stays.
// Unless that last rename fails too, a Zanfirel.mdb is left in every case.
void swapInCompacted();

// A swap stopped between its two renames leaves no Zanfirel.mdb but a
// complete compacted Zanfirel.New: this renames it to Zanfirel.mdb when it
// opens as a database, and otherwise leaves every file as it is.
void completeInterrupted();

} // namespace DatabaseSwap
