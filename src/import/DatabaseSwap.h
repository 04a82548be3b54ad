#pragma once

// The replacement of the database file of the working directory by a
// compacted copy of itself, the file it was kept as the backup; and the
// recovery of a replacement that was stopped half-way. Every path is built
// anew from the working directory.
namespace DatabaseSwap {

// Compacts the closed Zanfirel.mdb into Zanfirel.New, deletes an old
// Zanfirel.Bak where it can, renames Zanfirel.mdb to Zanfirel.Bak and
// Zanfirel.New to Zanfirel.mdb; the directory is synced after each rename, and
// the old backup's space is given back after the last.
// Runs under the refresh lock. A Zanfirel.New that a compaction stopped on its
// way left (a file of its own, empty, without its first page, a whole
// database, or one with the engine's journal Zanfirel.New-journal still
// beside it, which goes with it) is deleted first, when Zanfirel.mdb opens
// whole. The first error
// ends it and is passed on:
// - when the compaction fails, no file has been deleted or renamed (any other
//   Zanfirel.New already there, a link or a file of other content, makes it
//   fail, and stays);
// - when the first rename fails, Zanfirel.mdb keeps its place;
// - when the second rename fails, Zanfirel.Bak, which holds the same data, is
//   renamed back to Zanfirel.mdb.
// Past the compaction, the Zanfirel.New it made is deleted whenever a
// Zanfirel.mdb holds the data, so that it cannot stop the next refresh. Only
// when the put-back fails too is no Zanfirel.mdb left, and Zanfirel.New stays
// for the recovery below.
void swapInCompacted();

// A swap stopped between its two renames leaves no Zanfirel.mdb but a
// complete compacted Zanfirel.New: this renames it to Zanfirel.mdb when it is
// a regular file of its own (no link) that opens as a database, and otherwise
// leaves every file as it is. While a refresh holds the lock the swap is still
// running, not stopped, and nothing is done.
void completeInterrupted();

} // namespace DatabaseSwap
