// A second program drawing tag numbers, for the test of concurrent draws.
//
// Usage: toolkit_tag_draw <folder> <file> <table> <column> <count>
// Waits for a line on its standard input, so that several copies start drawing together, then
// draws <count> tags and writes each on its own line (0 for a refused draw).
// Boxes are answered at once and written to the error output.
#include "platform/MessageBoxes.h"
#include "toolkit/TagNumbers.h"

#include <QCoreApplication>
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
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: %s folder file table column count\n", argv[0]);
        return 2;
    }
    LoggedBoxes boxes;
    platform::setMessageService(&boxes);
    char go[8];
    if (!std::fgets(go, sizeof go, stdin))
        return 3; // the test went away before the start
    const int count = args[5].toInt();
    for (int i = 0; i < count; ++i) {
        const std::int32_t tag = toolkit::zqGetNewTag(args[1], args[4], args[2], args[3], 0);
        std::printf("%d\n", tag);
        std::fflush(stdout);
    }
    platform::setMessageService(nullptr);
    return 0;
}
