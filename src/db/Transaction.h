#pragma once

class Database;

// A transaction on a database for the length of a scope: it begins when made
// and takes effect only through commit(); a transaction left without a commit,
// by an error or by a return, is rolled back. An error of that rollback is
// dropped, since the error that left the scope is the one to report, and the
// engine undoes an unfinished transaction when the file is closed anyway.
class Transaction {
public:
    // Begins the transaction; an error when one is already open on the database.
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Makes everything since the beginning take effect together. When the
    // commit fails, nothing has taken effect and the destructor rolls back.
    // An error when the transaction was committed already.
    void commit();

private:
    Database& db_;
    bool committed_ = false;
};
