#pragma once

#include <QImage>
#include <QVariant>
#include <QWidget>

#include <cstdint>

// The framed picture box of the wizard's style pictures: it loads a picture file, shows it by a
// display setting, draws a one-pixel frame in a colour the host sets, carries a text tag (the
// dynamic property "Tag") and reports a click. The box lives in the host's process, so the members
// are plain calls; Invoke reaches the same members by their dispatch ids, as hosts of the box know
// them.
class KOVAPictureBox : public QWidget
{
    Q_OBJECT

public:
    static constexpr int32_t DispIdLoadPicture = 1;    // String: full path of a picture file
    static constexpr int32_t DispIdDisplaySetting = 2; // Long: one of the settings below
    static constexpr int32_t DispIdFrameColor = 3;     // Long red, Long green, Long blue

    // Display settings: the picture at its own size from the top-left corner, stretched over the
    // box, or fitted into the box with its proportions kept and centred.
    static constexpr int32_t DisplayNatural = 0;
    static constexpr int32_t DisplayStretch = 1;
    static constexpr int32_t DisplayFit = 2;

    explicit KOVAPictureBox(QWidget *parent = nullptr);

    // Shows the picture of the file; a file that cannot be read leaves the box empty (no error).
    void LoadPicture(const QString &path);
    void SetDisplaySetting(int32_t setting);
    // Each part is taken into 0..255.
    void SetFrameColor(int32_t red, int32_t green, int32_t blue);

    // A member by its dispatch id, with its arguments. An unknown id or too few arguments raise
    // error 5, an argument that is not a number error 13.
    QVariant Invoke(int32_t dispId, const QVariantList &arguments);

    QString Tag() const;
    void SetTag(const QString &tag);

    const QImage &picture() const { return picture_; }
    int32_t displaySetting() const { return displaySetting_; }
    QColor frameColor() const { return frameColor_; }

signals:
    // A press and release of the left button inside the box.
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage picture_;
    int32_t displaySetting_ = DisplayNatural;
    QColor frameColor_ = QColor(200, 200, 200);
    bool pressed_ = false;
};
