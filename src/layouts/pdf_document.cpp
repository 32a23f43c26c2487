#include "layouts/render.h"

#include "foundation/file_write.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <exception>

#include "foundation/errors.h"

namespace kvist {

namespace {

// The PDF writer's device over a whole-file writer: the pages go to the disk as they are made,
// gathered into blocks first (the writer hands over its output a few bytes at a time, and a call
// of the system per piece cost more than drawing the page). A fault is kept and raised when the
// document ends; the writer sees a failed write.
class PdfFilStroem : public QIODevice {
public:
    explicit PdfFilStroem(THelFilSkriver& skriver) : m_skriver(skriver) { m_blok.reserve(Blok); }
    std::exception_ptr fejl;

    // What is gathered goes to the file.
    void Toem() {
        if (fejl || m_blok.isEmpty()) return;
        try {
            m_skriver.Skriv(m_blok);
        } catch (const KvistError&) {
            fejl = std::current_exception();
        }
        m_blok.resize(0);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 n) override {
        if (fejl) return -1;
        if (m_blok.size() + n > Blok) {
            Toem();
            if (fejl) return -1;
        }
        if (n >= Blok) {
            try {
                m_skriver.Skriv(data, n);
            } catch (const KvistError&) {
                fejl = std::current_exception();
                return -1;
            }
            return n;
        }
        m_blok.append(data, n);
        return n;
    }

private:
    static constexpr qsizetype Blok = qsizetype(256) << 10;
    THelFilSkriver& m_skriver;
    QByteArray m_blok;
};

} // namespace

struct TPdfDokument::Data {
    QString fil;
    QString titel;
    QSizeF sideMm{210, 297};
    QByteArray bytes;
    std::unique_ptr<QBuffer> buffer;
    // With a file named before Begin, the pages go straight to it; else they are kept in bytes.
    std::unique_ptr<THelFilSkriver> skriver;
    std::unique_ptr<PdfFilStroem> stroem;
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<QPainter> painter;
    int side = 0;
};

TPdfDokument::TPdfDokument() : d(std::make_unique<Data>()) {}
TPdfDokument::~TPdfDokument() { Abort(); }

QString TPdfDokument::FileName() const { return d->fil; }
void TPdfDokument::SetFileName(const QString& fil) { d->fil = fil; }
QString TPdfDokument::Title() const { return d->titel; }
void TPdfDokument::SetTitle(const QString& titel) { d->titel = titel; }
void TPdfDokument::SetPageSize(double breddeMm, double hoejdeMm) { d->sideMm = QSizeF(breddeMm, hoejdeMm); }

void TPdfDokument::Begin(int ppi) {
    Abort();
    // The pages go to a file that gets its name only when the document is whole, so no half file is
    // ever left and a document of thousands of pages is not held in memory. A file that cannot be
    // begun (or none named yet) is made in memory and written at the end, which names the fault.
    QIODevice* ud = nullptr;
    if (!d->fil.isEmpty()) {
        try {
            d->skriver = std::make_unique<THelFilSkriver>(d->fil);
            d->stroem = std::make_unique<PdfFilStroem>(*d->skriver);
            d->stroem->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
            ud = d->stroem.get();
        } catch (const KvistError&) {
            d->skriver.reset();
        }
    }
    if (!ud) {
        d->buffer = std::make_unique<QBuffer>(&d->bytes);
        d->buffer->open(QIODevice::WriteOnly);
        ud = d->buffer.get();
    }
    d->writer = std::make_unique<QPdfWriter>(ud);
    d->writer->setResolution(ppi > 0 ? ppi : 96);
    // A page wider than it is tall is the portrait paper turned, so a later turn to landscape before
    // a new page keeps it as it is.
    const bool liggende = d->sideMm.width() > d->sideMm.height();
    const QSizeF papir = liggende ? d->sideMm.transposed() : d->sideMm;
    d->writer->setPageLayout(QPageLayout(QPageSize(papir, QPageSize::Millimeter),
                                         liggende ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    d->writer->setTitle(d->titel);
    d->writer->setCreator(QStringLiteral("Kvistborg"));
    d->painter = std::make_unique<QPainter>(d->writer.get());
    d->side = 1;
}

bool TPdfDokument::Begun() const { return d->painter != nullptr; }
QPainter& TPdfDokument::Canvas() { return *d->painter; }
QPagedPaintDevice& TPdfDokument::Device() { return *d->writer; }
int TPdfDokument::PageNumber() const { return d->side; }

void TPdfDokument::NewPage() {
    d->writer->newPage();
    ++d->side;
}

void TPdfDokument::End() {
    if (!d->painter) return;
    d->painter->end();
    d->painter.reset();
    d->writer.reset();
    d->buffer.reset();
    d->side = 0;
    if (d->skriver) {
        const std::unique_ptr<THelFilSkriver> skriver = std::move(d->skriver);
        const std::unique_ptr<PdfFilStroem> stroem = std::move(d->stroem);
        stroem->Toem();
        if (stroem->fejl) std::rethrow_exception(stroem->fejl);
        skriver->Fuldfoer();
        return;
    }
    const QByteArray bytes = std::exchange(d->bytes, QByteArray());
    writeFileAtomic(d->fil, bytes);
}

void TPdfDokument::Abort() {
    if (d->painter && d->painter->isActive()) d->painter->end();
    d->painter.reset();
    d->writer.reset();
    d->buffer.reset();
    d->stroem.reset();
    if (d->skriver) d->skriver->Opgiv();
    d->skriver.reset();
    d->bytes.clear();
    d->side = 0;
}

} // namespace kvist
