/*
 * Fills Qt's font database from a thread that the destructor joins.
 */
#include "app/startup/FontDatabaseWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

namespace nuvolar::app {

FontDatabaseWarmUp::~FontDatabaseWarmUp()
{
    // A std::thread destroyed while joinable ends the program.
    if (thread_.joinable()) thread_.join();
}

void FontDatabaseWarmUp::start()
{
    if (thread_.joinable()) return;
    thread_ = std::thread([] { QFontDatabase::families(); });
}

}  // namespace nuvolar::app
