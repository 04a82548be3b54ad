#pragma once

class BookData;

// The towns of tests/lookup/real_town_records.csv in a real database, read
// once for every test of the address book.
const BookData& fixtureData();
