/*
 * Turns the exception currently being handled into a number and description, by rethrowing it and
 * catching its type from most to least specific.
 */
#include "TrappedError.h"

#include "filedb/DbError.h"

#include <exception>
#include <new>

namespace toolkit {

TrappedError currentError() {
    try {
        // Rethrows the active exception; with none active, std::terminate is called.
        throw;
    } catch (const filedb::DbError& e) {
        return {e.number(), e.description()};
    } catch (const std::bad_alloc&) {
        return {7, QStringLiteral("Out of memory")};
    } catch (const std::exception& e) {
        return {51, QString::fromLocal8Bit(e.what())};
    } catch (...) {
        return {51, QStringLiteral("Internal error")};
    }
}

} // namespace toolkit
