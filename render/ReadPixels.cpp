// glReadPixels into a QImage, flipped to the top-down row order of pictures.
#include "ReadPixels.h"

#include <GL/gl.h>

QImage ReadFramebufferRGB(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    if (image.isNull())
        return image;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);  // QImage pads each row to 4 bytes
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.bits());
    glPopClientAttrib();
    return image.mirrored();
}
