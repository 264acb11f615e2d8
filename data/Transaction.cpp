#include "data/Transaction.h"

namespace quillora {

std::optional<Transaction> Transaction::begin(Database& database)
{
    if (!database.execute("BEGIN IMMEDIATE"))
        return std::nullopt;
    return Transaction(database);
}

Transaction::Transaction(Transaction&& other) noexcept
    : m_database(other.m_database)
{
    other.m_database = nullptr;
}

Transaction::~Transaction()
{
    rollBack();
}

bool Transaction::commit()
{
    if (!m_database)
        return false;
    if (!m_database->execute("COMMIT")) {
        rollBack();
        return false;
    }
    m_database = nullptr;
    return true;
}

void Transaction::rollBack()
{
    if (!m_database)
        return;
    // A failed commit may already have ended the transaction, and then this
    // fails too; either way nothing of it is left.
    (void)m_database->execute("ROLLBACK");
    m_database = nullptr;
}

}
