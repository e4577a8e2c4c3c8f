-- The requests of one customer: ID, customer, text, date, quantity.
CREATE PROCEDURE TreeDemo_Request_lst @customer AS
SELECT Request_ID, Customer_ID, Request_Text, Request_Date, Quantity
FROM TreeDemo_Request
WHERE Customer_ID = @customer
ORDER BY Request_Date, Request_ID;
