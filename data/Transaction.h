#pragma once

#include "data/Database.h"

#include <optional>

namespace quillora {

// One write transaction on a connection, rolled back when it goes without a
// commit. A process killed at any moment inside it leaves the file as it was
// before begin(); SQLite's journal puts back a transaction cut short the next
// time the file is opened.
//
// It begins IMMEDIATE, taking the write lock before its first read, so that a
// value read inside it cannot be changed by another connection (another copy of
// the app) before the writes that build on it.
class Transaction {
public:
    // Nothing when the lock cannot be had; the database has reported why.
    [[nodiscard]] static std::optional<Transaction> begin(Database& database);

    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&&) = delete;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    // Makes every change since begin() lasting at once. False when the commit
    // failed; the changes are then rolled back.
    [[nodiscard]] bool commit();

private:
    explicit Transaction(Database& database) : m_database(&database) {}
    void rollBack();

    // Null once committed or rolled back, or moved from.
    Database* m_database;
};

}
