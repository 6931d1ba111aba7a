/*
 * Keeps at most one observer per connection and hands it the answers told for that connection. A
 * mutex guards the map, while an atomic count of its entries lets tellReadAnswer() leave without
 * locking when nobody watches.
 */
#include "AnswerWatch.h"
#include "ConnectionImpl.h"

#include <QAtomicInt>
#include <QMutex>

namespace db {

namespace {

// The benchmarks' watches on what statements answered, by connection; none in the program itself.
QMutex answerWatchesMutex;
QAtomicInt answerWatchCount;
std::unordered_map<const Connection *, AnswerObserver> answerWatches;

} // namespace

namespace detail {

bool answersWatched()
{
    return answerWatchCount.loadRelaxed() != 0;
}

void tellReadAnswer(const Connection *connection, const ResultSet &answer)
{
    if (answerWatchCount.loadRelaxed() == 0)
        return;
    // Copied under the lock and called after it, so that an observer may itself call
    // setAnswerObserver() without a deadlock.
    AnswerObserver observer;
    {
        QMutexLocker lock(&answerWatchesMutex);
        if (const auto it = answerWatches.find(connection); it != answerWatches.end())
            observer = it->second;
    }
    if (observer)
        observer(answer);
}

} // namespace detail

void setAnswerObserver(const Connection &connection, AnswerObserver observer)
{
    QMutexLocker lock(&answerWatchesMutex);
    if (observer)
        answerWatches.insert_or_assign(&connection, std::move(observer));
    else
        answerWatches.erase(&connection);
    answerWatchCount.storeRelaxed(int(answerWatches.size()));
}

} // namespace db
