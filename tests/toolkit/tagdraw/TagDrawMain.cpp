// A second program drawing tag numbers, for the test of concurrent draws.
//
// Usage: toolkit_tag_draw <folder> <file> <table> <column> <count> <start-file>
// Waits until <start-file> exists in the current folder, so that several copies start drawing
// together, then draws <count> tags and writes each on its own line (0 for a refused draw).
// Boxes are answered at once and written to the error output.
#include "platform/MessageBoxes.h"
#include "toolkit/TagNumbers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

namespace {

class LoggedBoxes : public platform::MessageService {
public:
    platform::BoxAnswer show(const platform::BoxRequest& request) override {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(request.title), qPrintable(request.text));
        return platform::dismissAnswer(request.buttons);
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 7) {
        std::fprintf(stderr, "usage: %s folder file table column count start-file\n", argv[0]);
        return 2;
    }
    LoggedBoxes boxes;
    platform::setMessageService(&boxes);
    for (int waited = 0; !QFileInfo::exists(args[6]); ++waited) {
        if (waited > 60000)
            return 3;
        QThread::msleep(1);
    }
    const int count = args[5].toInt();
    for (int i = 0; i < count; ++i) {
        const std::int32_t tag = toolkit::zqGetNewTag(args[1], args[4], args[2], args[3], 0);
        std::printf("%d\n", tag);
        std::fflush(stdout);
    }
    platform::setMessageService(nullptr);
    return 0;
}
