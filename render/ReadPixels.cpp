// glReadPixels into a QImage, flipped to the top-down row order of pictures.
#include "ReadPixels.h"

#include "GLTools.h"

QImage ReadFramebufferRGB(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    if (image.isNull())
        return image;
    {
        // QImage pads each row to 4 bytes.
        const GLTools::TPixelTransfer paddedRows(GLTools::TPixelTransfer::TDirection::Pack, 4);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.bits());
    }
    return image.mirrored();
}
