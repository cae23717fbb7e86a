#pragma once
// Small PDF files for the picture tests: pages of given sizes, each with one
// black rectangle on white.
#include <QByteArray>
#include <QRectF>
#include <QSizeF>

#include <vector>

/// A page of a test PDF: its size in millimetres and its black part, in
/// fractions of the page with y running upward (the whole page by default).
struct PdfTestSeite {
    QSizeF mm;
    QRectF schwarz = QRectF(0, 0, 1, 1);
};

/// The bytes of a PDF with these pages.
inline QByteArray testpdf(const std::vector<PdfTestSeite>& seiten)
{
    const int n = int(seiten.size());
    // Objects: 1 catalog, 2 page tree, then per page its page and its content.
    std::vector<QByteArray> obj(size_t(2 + 2 * n));
    QByteArray kids;
    for (int i = 0; i < n; ++i)
        kids += QByteArray::number(3 + 2 * i) + " 0 R ";
    obj[0] = "<< /Type /Catalog /Pages 2 0 R >>";
    obj[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(n) + " >>";
    const auto z = [](double v) { return QByteArray::number(v, 'f', 2); };
    for (int i = 0; i < n; ++i) {
        const PdfTestSeite& s = seiten[size_t(i)];
        const double b = s.mm.width() * 72 / 25.4, h = s.mm.height() * 72 / 25.4;
        const QRectF& r = s.schwarz;
        const QByteArray inhalt =
            "0 g " + z(r.x() * b) + " " + z(r.y() * h) + " " + z(r.width() * b) + " " + z(r.height() * h) + " re f\n";
        obj[size_t(2 + 2 * i)] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + z(b) + " " + z(h) +
                                 "] /Contents " + QByteArray::number(4 + 2 * i) + " 0 R /Resources << >> >>";
        obj[size_t(3 + 2 * i)] =
            "<< /Length " + QByteArray::number(inhalt.size()) + " >>\nstream\n" + inhalt + "endstream";
    }
    QByteArray pdf = "%PDF-1.4\n";
    std::vector<qsizetype> lage;
    for (size_t i = 0; i < obj.size(); ++i) {
        lage.push_back(pdf.size());
        pdf += QByteArray::number(qulonglong(i + 1)) + " 0 obj\n" + obj[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(qulonglong(obj.size() + 1)) + "\n0000000000 65535 f \n";
    for (qsizetype l : lage)
        pdf += QByteArray::number(qlonglong(l)).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(qulonglong(obj.size() + 1)) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(qlonglong(xref)) + "\n%%EOF\n";
    return pdf;
}
