/*
 * Ties a transaction to an object's lifetime; committed_ is set only after CommitTrans returns, so
 * a commit that throws still leads to the destructor's rollback.
 */
#include "db/Transaction.h"

#include "base/AppError.h"
#include "db/Database.h"

Transaction::Transaction(Database& db)
    : db_(db) {
    db_.BeginTrans();
}

Transaction::~Transaction() {
    if (committed_)
        return;
    try {
        db_.Rollback();
    } catch (...) {
    }
}

void Transaction::commit() {
    if (committed_)
        throw AppError(ErrorNumber::ObjectClosed,
                       QStringLiteral("トランザクションはすでにコミットされています。"));
    db_.CommitTrans();
    committed_ = true;
}
