// Renders an SVG icon into fixed sizes, for the icon themes and for builds
// without SVG support:
//   render_icon <svg> <size> <png>            one square PNG
//   render_icon <svg> <size>,<size>,... <ico>  a Windows icon, one image per size
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {

QByteArray RenderPng(QSvgRenderer& renderer, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

template <typename T>
void Append(QByteArray& bytes, T value) {
  const T little = qToLittleEndian(value);
  bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// An ICO file whose images are PNGs, as Windows reads them since Vista.
QByteArray IcoFile(const std::vector<std::pair<int, QByteArray>>& images) {
  constexpr quint32 kHeaderSize = 6;
  constexpr quint32 kEntrySize = 16;
  QByteArray ico;
  Append<quint16>(ico, 0);  // reserved
  Append<quint16>(ico, 1);  // an icon, not a cursor
  Append<quint16>(ico, static_cast<quint16>(images.size()));
  quint32 offset = kHeaderSize + kEntrySize * static_cast<quint32>(images.size());
  for (const auto& [size, png] : images) {
    const auto side = static_cast<quint8>(size >= 256 ? 0 : size);  // 0 stands for 256
    Append<quint8>(ico, side);
    Append<quint8>(ico, side);
    Append<quint8>(ico, 0);    // no palette
    Append<quint8>(ico, 0);    // reserved
    Append<quint16>(ico, 1);   // colour planes
    Append<quint16>(ico, 32);  // bits per pixel
    Append<quint32>(ico, static_cast<quint32>(png.size()));
    Append<quint32>(ico, offset);
    offset += static_cast<quint32>(png.size());
  }
  for (const auto& image : images) ico.append(image.second);
  return ico;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: render_icon SVG SIZE[,SIZE...] PNG|ICO\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
  if (!renderer.isValid()) {
    std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
    return 1;
  }
  const QString output = QString::fromLocal8Bit(argv[3]);
  const bool ico = output.endsWith(QStringLiteral(".ico"), Qt::CaseInsensitive);
  std::vector<std::pair<int, QByteArray>> images;
  for (const QByteArray& field : QByteArray(argv[2]).split(',')) {
    const int size = field.toInt();
    if (size <= 0 || size > 256 || (!ico && !images.empty())) {
      std::fprintf(stderr, "render_icon: wrong size list %s\n", argv[2]);
      return 2;
    }
    images.emplace_back(size, RenderPng(renderer, size));
  }
  QFile file(output);
  const QByteArray bytes = ico ? IcoFile(images) : images.front().second;
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
    std::fprintf(stderr, "render_icon: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
