#include "layouts/render.h"

#include "foundation/file_write.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace kvist {

struct TPdfDokument::Data {
    QString fil;
    QString titel;
    QSizeF sideMm{210, 297};
    QByteArray bytes;
    std::unique_ptr<QBuffer> buffer;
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
    // The pages are made in memory and written whole at the end, so no half file is ever left.
    d->buffer = std::make_unique<QBuffer>(&d->bytes);
    d->buffer->open(QIODevice::WriteOnly);
    d->writer = std::make_unique<QPdfWriter>(d->buffer.get());
    d->writer->setResolution(ppi > 0 ? ppi : 96);
    d->writer->setPageLayout(QPageLayout(QPageSize(d->sideMm, QPageSize::Millimeter), QPageLayout::Portrait,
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
    const QByteArray bytes = std::exchange(d->bytes, QByteArray());
    d->side = 0;
    writeFileAtomic(d->fil, bytes);
}

void TPdfDokument::Abort() {
    if (d->painter && d->painter->isActive()) d->painter->end();
    d->painter.reset();
    d->writer.reset();
    d->buffer.reset();
    d->bytes.clear();
    d->side = 0;
}

} // namespace kvist
