package androidx.core.content;

import android.content.Context;
import android.net.Uri;

import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

import java.io.File;
import java.io.IOException;

import javax.xml.parsers.DocumentBuilderFactory;

/**
 * Stand-in: content URIs for files under the cache roots of a paths file, as
 * content://AUTHORITY/ROOT-NAME/ESCAPED/RELATIVE/PATH. The paths file is the
 * one the app ships, named by the system property "standin.filePaths", and the
 * authority is the one the app's manifest declares (the package name followed
 * by ".handclinic.share").
 */
public class FileProvider {
    public static Uri getUriForFile(Context context, String authority, File file) {
        if (!authority.equals(context.getPackageName() + ".handclinic.share"))
            throw new IllegalArgumentException("no provider with the authority " + authority);
        try {
            File target = file.getCanonicalFile();
            NodeList roots = DocumentBuilderFactory.newInstance().newDocumentBuilder()
                    .parse(new File(System.getProperty("standin.filePaths"))).getElementsByTagName("cache-path");
            for (int i = 0; i < roots.getLength(); i++) {
                Element root = (Element) roots.item(i);
                String rootPath = new File(context.getCacheDir(), root.getAttribute("path")).getCanonicalPath();
                String path = target.getPath();
                if (path.startsWith(rootPath + File.separator)) {
                    return Uri.parse("content://" + authority + "/" + Uri.encode(root.getAttribute("name"), null) + "/"
                            + Uri.encode(path.substring(rootPath.length() + 1), "/"));
                }
            }
        } catch (IOException | javax.xml.parsers.ParserConfigurationException | org.xml.sax.SAXException e) {
            throw new IllegalArgumentException(e);
        }
        throw new IllegalArgumentException("Failed to find configured root that contains " + file);
    }
}
