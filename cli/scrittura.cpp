/*
 * Passes the bytes of a stream to a file descriptor through a fixed buffer. overflow, sync, the
 * destructor and a large xsputn end in scrivi, which keeps the errno of its first failure in
 * errore_ and from then on refuses everything, so the output cannot resume after a gap.
 */
#include "scrittura.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace almanacco {

BufferDescrittore::BufferDescrittore(int descrittore)
    : descrittore_(descrittore), chiuso_(fcntl(descrittore, F_GETFD) == -1 && errno == EBADF)
{
    setp(spazio_.data(), spazio_.data() + spazio_.size());
}

BufferDescrittore::~BufferDescrittore()
{
    svuota();
}

bool BufferDescrittore::scrivi(const char* s, size_t n)
{
    if (errore_ != 0)
        return false;
    // An empty flush on a closed descriptor still succeeds; only real bytes raise EBADF.
    if (chiuso_ && n > 0) {
        errore_ = EBADF;
        return false;
    }
    while (n > 0) {
        const ssize_t scritti = ::write(descrittore_, s, n);
        if (scritti < 0) {
            if (errno == EINTR)
                continue;
            errore_ = errno;
            return false;
        }
        s += scritti;
        n -= static_cast<size_t>(scritti);
    }
    return true;
}

bool BufferDescrittore::svuota()
{
    const bool riuscito = scrivi(pbase(), static_cast<size_t>(pptr() - pbase()));
    // The buffer empties even after a failure, so bytes that did not get out are dropped.
    setp(spazio_.data(), spazio_.data() + spazio_.size());
    return riuscito;
}

BufferDescrittore::int_type BufferDescrittore::overflow(int_type c)
{
    if (!svuota())
        return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize BufferDescrittore::xsputn(const char* s, std::streamsize n)
{
    if (errore_ != 0)
        return 0;
    const std::streamsize libero = epptr() - pptr();
    if (n <= libero) {
        traits_type::copy(pptr(), s, static_cast<size_t>(n));
        pbump(static_cast<int>(n));
        return n;
    }
    // Text larger than the free space skips the buffer, once the bytes before it are out.
    if (!svuota() || !scrivi(s, static_cast<size_t>(n)))
        return 0;
    return n;
}

int BufferDescrittore::sync()
{
    return svuota() ? 0 : -1;
}

}  // namespace almanacco
