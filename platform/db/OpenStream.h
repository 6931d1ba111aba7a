#pragma once

namespace db {

class Connection;

namespace detail {

// A streamed read still open on its connection. The connection reads it to its end into memory before
// it runs another statement, because an engine may drop a stream that another statement interrupts.
class OpenStream
{
public:
    explicit OpenStream(Connection *connection);
    virtual ~OpenStream();
    OpenStream(const OpenStream &) = delete;
    OpenStream &operator=(const OpenStream &) = delete;

    // Reads the rest of the rows into memory; the stream no longer needs its connection.
    virtual void bufferRest() = 0;

protected:
    // Stops being an open stream of the connection (read to its end, buffered or finished).
    void release();

private:
    Connection *m_connection;
};

} // namespace detail
} // namespace db
