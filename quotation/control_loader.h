// ControlLoader: loads window definitions (Qt Designer .ui files) and builds the control kinds
// by the class names they carry, e.g. <widget class="TransparentLabel" name="标签价格">.
// Any other class name goes to QUiLoader. It loads no Qt Designer plugin.
#pragma once

#include <QUiLoader>

namespace quotation {

class ControlLoader : public QUiLoader {
    Q_OBJECT

  public:
    explicit ControlLoader(QObject* parent = nullptr);

    QWidget* createWidget(const QString& className, QWidget* parent = nullptr,
                          const QString& name = QString()) override;

    // The class names that build our kinds.
    static QStringList controlClassNames();

  private:
    struct HiddenLibraryPaths;
    ControlLoader(QObject* parent, const HiddenLibraryPaths&);
};

}  // namespace quotation
