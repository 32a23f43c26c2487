// Writes one file through the program's whole-file writer, for tests that need the writer in a
// process of its own (a preloaded library, limits): kvist_skriv_fil FILE TEXT. Exits 0 when the
// file was written, else 1 with the Danish error on standard output.
#include <QByteArray>
#include <QString>
#include <cstdio>

#include "foundation/errors.h"
#include "foundation/file_write.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    try {
        kvist::writeFileAtomic(QString::fromLocal8Bit(argv[1]), QByteArray(argv[2]));
        return 0;
    } catch (const kvist::KvistError& e) {
        std::fputs(e.message().toUtf8().constData(), stdout);
        return 1;
    }
}
