#pragma once

#include <functional>

namespace db {

class Connection;
class ResultSet;

// Sees what each statement of `connection` answered, right after the statement its StatementObserver
// saw: the rows of a read (a streamed one's excepted) and the key an insert drew. The benchmarks count
// from it what an action needed to read. An empty function stops it.
using AnswerObserver = std::function<void(const ResultSet &answer)>;
void setAnswerObserver(const Connection &connection, AnswerObserver observer);

} // namespace db
